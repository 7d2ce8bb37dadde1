/*
 * Moves its own transform along a row or column on the card clock and steps back by the wrap
 * distance once it is that far from its start. SetScrollTime turns a duration into a signed speed,
 * and Recalculate turns the speed into a velocity along the layout group's axis. A speed given
 * through SetSpeed therefore moves nothing until the next Recalculate.
 */
#include "game/battle/UIObjectScroll.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "game/battle_shared/GameClocks.h"

void UIObjectScroll::Awake() {
    _rectTransform = GetRectTransform();
    const Engine::Vector3 local = GetTransform()->LocalPosition();
    _startPosition = _currentPosition = {local.x, local.y};
    _spacing = 0.0f;
    _velocity = {1.0f, 0.0f};
    Recalculate();
}

// A width of 800 and 4 seconds give 800 / 4 * -0.75, a speed of -150 units per second.
void UIObjectScroll::SetScrollTime(float seconds) {
    // A lane time of 0 would give an infinite speed: the strip stands still instead.
    _speed = seconds > 0.0f ? _width / seconds * -0.75f : 0.0f;
    Recalculate();
}

void UIObjectScroll::Recalculate() {
    Engine::RectTransform* own = _rectTransform.Get();
    if (!own || own->ChildCount() == 0) return;
    auto* cell = dynamic_cast<Engine::RectTransform*>(own->GetChild(0));
    if (!cell) return;
    if (auto* row = dynamic_cast<Engine::HorizontalLayoutGroup*>(_layoutGroup.Get())) {
        _spacing = row->Spacing();
        _cellSize = cell->SizeDelta().x;
        _width = own->SizeDelta().x;
        _velocity = {_speed, 0.0f};
    } else if (auto* column = dynamic_cast<Engine::VerticalLayoutGroup*>(_layoutGroup.Get())) {
        _spacing = column->Spacing();
        _cellSize = cell->SizeDelta().y;
        _width = own->SizeDelta().x;
        _velocity = {0.0f, _speed};
    }
    _wrapDistance = _cellSize + 2.0f * _spacing;
}

void UIObjectScroll::Update() {
    if (!_layoutGroup) return;
    _currentPosition = _currentPosition + _velocity * GameClocks::CardClock().DeltaTime();
    GetTransform()->SetLocalPosition({_currentPosition.x, _currentPosition.y, 0.0f});
    if (Engine::Vector2::Distance(_startPosition, _currentPosition) < _wrapDistance) return;
    const float length = _velocity.Magnitude();
    // A strip standing still has no direction to step back along, and the division below would be
    // by zero.
    if (length <= 1e-5f) return;
    // Stepping back instead of resetting to the start keeps the overshoot: with a wrap distance of
    // 120, a strip 123 away ends up 3 away, so the motion stays even.
    _currentPosition = _currentPosition - _velocity * (_wrapDistance / length);
}
