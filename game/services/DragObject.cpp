/*
 * Runs one card through press, hold, drag and release as a small state machine driven by pointer
 * events. OnPointerDown feeds a debounced stream, whose surviving presses call BeginHoldDrag;
 * OnDrag then either moves the lifted card or gives the gesture to the scroll view. A lifted card
 * that never moved is finished by OnPointerUp, a moved one by OnEndDrag. Trigger callbacks keep
 * the drop target up to date in between. Start must have run first, since it collects the home
 * cell, scroll view, canvas and base sizes that the rest relies on.
 */
#include "game/services/DragObject.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/reactive/AddTo.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"

// Copies only the collider and the card id. State, subjects and the references found by Start
// begin afresh, so a copy has none of the source's listeners.
DragObject::DragObject(const DragObject& other)
    : Component(other), _boxCollider2D(other._boxCollider2D), _cardId(other._cardId) {}

void DragObject::Reset() {
    _boxCollider2D = GetComponent<Engine::BoxCollider2D>();
}

void DragObject::SetColliderActive(bool active) {
    if (Engine::BoxCollider2D* collider = _boxCollider2D.Get()) collider->SetEnabled(active);
}

void DragObject::Start() {
    _rectTransform = GetRectTransform();
    Engine::Transform* parent = GetTransform()->Parent();
    // The parent at this moment becomes the home cell that ReturnHome goes back to; a later move
    // to another cell is not noticed.
    _homeParent = parent ? parent->GetGameObject()->GetRectTransform() : nullptr;
    _scrollRect = GetGameObject()->GetComponentInParent<Engine::ScrollRect>();
    if (Engine::BoxCollider2D* collider = _boxCollider2D.Get()) _baseColliderSize = collider->Size();
    _canvas = GetGameObject()->GetComponentInParent<Engine::Canvas>();
    _baseScale = GetTransform()->LocalScale();

    // A hold is a press that no press or release follows within the hold time.
    Engine::AddTo(_presses.Debounce(kHoldSeconds)
                      .Where([](const bool& pressed) { return pressed; })
                      .Subscribe([this](const bool&) { BeginHoldDrag(); }),
                  this);
}

void DragObject::OnDestroy() {
    StopScaleTween();
    _presses.Dispose();
    _dragEvents.Dispose();
}

void DragObject::OnPointerDown(Engine::PointerEventData& eventData) {
    _state = DragState::DragPrepare;
    _pressPosition = eventData.position;
    StopScaleTween();
    _scaleTween = Engine::Tweens::LocalScale(GetTransform(), _baseScale * kLiftScale, kPressTweenSeconds);
    _presses.OnNext(true);
}

void DragObject::OnPointerUp(Engine::PointerEventData& /*eventData*/) {
    // Replaces the pending press in the hold detector. With a release 0.08 s after the press, the
    // last value is false, which the filter in Start drops, so the card is not lifted.
    _presses.OnNext(false);
    StopScaleTween();
    // DragStart here means lifted but never moved. Once OnDrag has set Dragging, this branch is
    // skipped and OnEndDrag brings the card home and reports.
    if (_state == DragState::DragStart) {
        ReturnHome();
        _state = DragState::DragPrepare;
        SetColliderSize(_baseColliderSize);
        _dragEvents.OnNext({DragEventKind::DropCancel, _cardId});
    }
    GetTransform()->SetLocalScale(_baseScale);
}

void DragObject::BeginHoldDrag() {
    // Without a scroll view there is nowhere to lift the card to.
    Engine::ScrollRect* scroll = _scrollRect.Get();
    // A swipe handed to the scroll view pushes no release into the hold detector, so the hold can
    // still fire while the finger is down; the DragCancel test stops it.
    if (_state == DragState::DragCancel || !scroll) return;
    StopScaleTween();
    Engine::Transform* self = GetTransform();
    const Engine::Vector2 screen = Engine::RectTransformUtility::WorldToScreenPoint(WorldCamera(), self->Position());
    // Keeps the card from jumping to the pointer. A card centred at (300, 400) and pressed at
    // (310, 390) gives (-10, 10); with the pointer at (350, 390), OnDrag aims for (340, 400).
    _pointerOffset = screen - _pressPosition;
    _state = DragState::DragStart;
    // Taken before the parent changes, because ReturnHome restores exactly this position.
    _dragStartPosition = self->Position();
    self->SetLocalScale(_baseScale * kLiftScale);
    self->SetParent(scroll->Viewport(), true);
    SetColliderSize(kDragColliderSize);
    _dragEvents.OnNext({DragEventKind::DragStart, _cardId});
}

void DragObject::OnDrag(Engine::PointerEventData& eventData) {
    if (_state == DragState::DragStart || _state == DragState::Dragging) {
        _state = DragState::Dragging;
        Engine::ScrollRect* scroll = _scrollRect.Get();
        if (!scroll) return;
        Engine::Vector2 local{};
        if (Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                scroll->Viewport(), eventData.position + _pointerOffset, WorldCamera(), local))
            GetTransform()->SetLocalPosition({local.x, local.y, 0.0f});
        return;
    }
    // Measured per axis, not as a distance: a move of (9, 9) still waits for the hold, while (10,
    // 0) goes to the scroll view.
    const Engine::Vector2 moved = eventData.position - _pressPosition;
    if (std::fabs(moved.x) >= kHandOverPixels || std::fabs(moved.y) >= kHandOverPixels) HandOverToScroll(eventData);
}

// Redirects the rest of the gesture by making the scroll object the event's drag target, then
// makes the two opening calls the scroll view needs before it can follow a drag. The scale stays
// where the stopped tween left it until OnPointerUp resets it.
void DragObject::HandOverToScroll(Engine::PointerEventData& eventData) {
    Engine::ScrollRect* scroll = _scrollRect.Get();
    if (!scroll) return;
    Engine::GameObject* scrollObject = scroll->GetGameObject();
    eventData.pointerDrag = scrollObject;
    if (Engine::EventSystem* events = Engine::EventSystem::Current()) events->SetSelectedGameObject(scrollObject);
    scroll->OnInitializePotentialDrag(eventData);
    scroll->OnBeginDrag(eventData);
    _state = DragState::DragCancel;
    StopScaleTween();
}

void DragObject::OnEndDrag(Engine::PointerEventData& /*eventData*/) {
    if (_state != DragState::Dragging) return;
    // Parent, position, scale, state and collider are all restored before any event goes out, so
    // listeners find the card back in its cell and idle.
    ReturnHome();
    GetTransform()->SetLocalScale(_baseScale);
    _state = DragState::DragPrepare;
    SetColliderSize(_baseColliderSize);
    // The target hears first; a listener may destroy either object, so hold the target by reference.
    Engine::Ref<DragObject> target = std::exchange(_dropTarget, nullptr);
    if (DragObject* t = target.Get()) t->_dragEvents.OnNext({DragEventKind::Dropped, _cardId});
    _dragEvents.OnNext({target ? DragEventKind::Drop : DragEventKind::DropCancel, _cardId});
}

void DragObject::OnTriggerEnter2D(Engine::Collider2D& other) {
    // The latest drag object entered replaces an earlier one; a collider without a DragObject
    // leaves the target alone.
    if (DragObject* object = other.GetComponent<DragObject>()) _dropTarget = object;
}

void DragObject::OnTriggerExit2D(Engine::Collider2D& /*other*/) {
    // Any exit clears the target, even while another drag object still touches this one.
    _dropTarget = nullptr;
}

void DragObject::ReturnHome() {
    Engine::Transform* self = GetTransform();
    if (Engine::RectTransform* home = _homeParent.Get()) self->SetParent(home, true);
    // Set after the parent, so the saved position is what remains whatever the parent change did.
    self->SetPosition(_dragStartPosition);
}

void DragObject::SetColliderSize(Engine::Vector2 size) {
    if (Engine::BoxCollider2D* collider = _boxCollider2D.Get()) collider->SetSize(size);
}

// BeginHoldDrag and OnPointerUp call this before writing the scale directly, since a running tween
// would overwrite their value.
void DragObject::StopScaleTween() {
    _scaleTween.Kill(false);
    _scaleTween = {};
}

Engine::Camera* DragObject::WorldCamera() const {
    const Engine::Canvas* canvas = _canvas.Get();
    return canvas ? canvas->WorldCamera() : nullptr;
}
