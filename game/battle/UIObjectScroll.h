#pragma once

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/ui/LayoutGroup.h"

// Scrolls its row (or column) of equal cells endlessly on the card clock, jumping back by one cell whenever it
// has moved that far, so the content looks like an endless strip.
class UIObjectScroll : public Engine::Component {
public:
    UIObjectScroll() = default;
    UIObjectScroll(const UIObjectScroll& other) = default;

    void SetLayoutGroup(Engine::LayoutGroup* group) { _layoutGroup = group; }
    void SetSpeed(float speed) { _speed = speed; }
    float Speed() const { return _speed; }
    Engine::Vector2 Velocity() const { return _velocity; }
    float WrapDistance() const { return _wrapDistance; }

    // Three quarters of its own width every `seconds`, toward the left (or down).
    void SetScrollTime(float seconds);
    // Takes the spacing, the cell size and the direction from the layout group and its first cell.
    void Recalculate();

    void Awake() override;
    void Update() override;

private:
    Engine::Ref<Engine::LayoutGroup> _layoutGroup;
    float _speed = 0.0f;
    Engine::Ref<Engine::RectTransform> _rectTransform;
    float _spacing = 0.0f;
    float _cellSize = 0.0f;
    float _width = 0.0f;
    float _wrapDistance = 0.0f;
    Engine::Vector2 _velocity{};
    Engine::Vector2 _startPosition{};
    Engine::Vector2 _currentPosition{};
};
