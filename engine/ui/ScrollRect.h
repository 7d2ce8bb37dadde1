#pragma once

#include "engine/core/Rect.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/reactive/Observable.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

// Moves its content inside its viewport by dragging, with inertia after release and an elastic (or clamped)
// limit at the content's edges. A child that first took a drag may hand it over: set the event's pointerDrag to
// the scroll view's object and pass the event to OnInitializePotentialDrag and OnBeginDrag; the content then
// follows the pointer from where it is. Normalised positions run from 0 (bottom, left) to 1 (top, right).
class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);

    RectTransform* Content() const { return _content.Get(); }
    void SetContent(RectTransform* content) { _content = content; }
    // The scroll view's own rect when none is set.
    RectTransform* Viewport() const;
    void SetViewport(RectTransform* viewport) { _viewport = viewport; }
    bool Horizontal() const { return _horizontal; }
    void SetHorizontal(bool v) { _horizontal = v; }
    bool Vertical() const { return _vertical; }
    void SetVertical(bool v) { _vertical = v; }
    MovementType Movement() const { return _movementType; }
    void SetMovement(MovementType type) { _movementType = type; }
    // Seconds to settle back inside the limits.
    float Elasticity() const { return _elasticity; }
    void SetElasticity(float seconds) { _elasticity = seconds; }
    bool Inertia() const { return _inertia; }
    void SetInertia(bool v) { _inertia = v; }
    // Fraction of the speed kept after one second.
    float DecelerationRate() const { return _decelerationRate; }
    void SetDecelerationRate(float rate) { _decelerationRate = rate; }
    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 v) { _velocity = v; }
    void StopMovement() { _velocity = {}; }
    bool IsDragging() const { return _dragging; }

    Vector2 NormalizedPosition() const { return {HorizontalNormalizedPosition(), VerticalNormalizedPosition()}; }
    float HorizontalNormalizedPosition() const { return GetNormalizedPosition(0); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
    // 1 shows the top of the content, 0 its bottom.
    float VerticalNormalizedPosition() const { return GetNormalizedPosition(1); }
    void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
    UiEvent<Vector2>& OnValueChanged() { return _onValueChanged; }
    Observable<Vector2> OnValueChangedAsObservable();

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void LateUpdate() override;

private:
    // The content's and the viewport's rects in the viewport's space.
    bool Bounds(Rect& content, Rect& view) const;
    // How far the content must move (in the viewport's space) to lie inside the limits after moving by `delta`.
    Vector2 CalculateOffset(Vector2 delta) const;
    float GetNormalizedPosition(int axis) const;
    void SetNormalizedPosition(float value, int axis);
    void SetContentAnchoredPosition(Vector2 position);

    Ref<RectTransform> _content;
    Ref<RectTransform> _viewport;
    bool _horizontal = true;
    bool _vertical = true;
    MovementType _movementType = MovementType::Elastic;
    float _elasticity = 0.1f;
    bool _inertia = true;
    float _decelerationRate = 0.135f;

    Vector2 _velocity{};
    bool _dragging = false;
    Vector2 _pointerStartLocal{};
    Vector2 _contentStartPosition{};
    Vector2 _previousPosition{};
    bool _hasPrevious = false;
    UiEvent<Vector2> _onValueChanged;
};

}  // namespace Engine
