#pragma once

#include <cstdint>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/reactive/Observable.h"
#include "engine/reactive/Subject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ScrollRect.h"
#include "game/services/DragEventKind.h"

// Makes one card of a scrolling list draggable by a long press. A press held 0.12 s lifts the card and it follows
// the pointer; a swipe of 10 pixels before that goes to the list's scroll view instead. While lifted, a small
// trigger area finds the drag object under the card's centre; on release the card goes back to its cell at
// once and the report says whether it was dropped on another one. What follows a drop is the listener's job.
class DragObject : public Engine::Component,
                   public Engine::IPointerDownHandler,
                   public Engine::IPointerUpHandler,
                   public Engine::IBeginDragHandler,
                   public Engine::IDragHandler,
                   public Engine::IEndDragHandler,
                   public Engine::ITriggerListener2D {
public:
    using DragEvent = std::pair<DragEventKind, int>;

    static constexpr float kLiftScale = 1.15f;
    static constexpr float kPressTweenSeconds = 0.12f;
    static constexpr float kHoldSeconds = 0.12f;
    static constexpr float kHandOverPixels = 10.0f;
    // The trigger area while lifted: only what lies under the card's centre counts.
    static constexpr Engine::Vector2 kDragColliderSize{10.0f, 10.0f};

    DragObject() = default;
    DragObject(const DragObject& other);

    Engine::Observable<DragEvent> DragEventSubject() const { return _dragEvents.AsObservable(); }
    void Setup(int cardId) { _cardId = cardId; }
    int CardId() const { return _cardId; }
    DragState State() const { return _state; }
    DragObject* DropTarget() const { return _dropTarget.Get(); }
    void SetColliderActive(bool active);

    // Scene data.
    void SetBoxCollider(Engine::BoxCollider2D* collider) { _boxCollider2D = collider; }
    Engine::BoxCollider2D* BoxCollider() const { return _boxCollider2D.Get(); }
    // Wires the object's own box collider.
    void Reset();

    void Start() override;
    void OnDestroy() override;

    void OnPointerDown(Engine::PointerEventData& eventData) override;
    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnBeginDrag(Engine::PointerEventData&) override {}
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;
    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void OnTriggerExit2D(Engine::Collider2D& other) override;

private:
    void BeginHoldDrag();
    void HandOverToScroll(Engine::PointerEventData& eventData);
    // Back into the cell, where it was lifted from.
    void ReturnHome();
    void SetColliderSize(Engine::Vector2 size);
    void StopScaleTween();
    Engine::Camera* WorldCamera() const;

    Engine::Ref<Engine::BoxCollider2D> _boxCollider2D;
    Engine::Ref<Engine::RectTransform> _rectTransform;
    Engine::Ref<Engine::RectTransform> _homeParent;
    Engine::Ref<Engine::ScrollRect> _scrollRect;
    Engine::Ref<Engine::Canvas> _canvas;
    Engine::Vector2 _pressPosition{};
    Engine::Vector3 _dragStartPosition{};
    Engine::Vector2 _pointerOffset{};
    Engine::Vector3 _baseScale{1.0f, 1.0f, 1.0f};
    DragState _state = DragState::DragPrepare;
    Engine::Vector2 _baseColliderSize{};
    Engine::Ref<DragObject> _dropTarget;
    Engine::Subject<DragEvent> _dragEvents;
    // Presses (true) and releases (false), for the hold detector.
    Engine::Subject<bool> _presses;
    Engine::Tween _scaleTween;
    int _cardId = 0;
};
