/*
 * Scrolls a content rect behind a viewport by moving the content's anchored position. Drag
 * handlers place the content from where the gesture began, and LateUpdate runs the motion after
 * release, tracks velocity during a drag and reports changes. Both rely on the same bounds
 * measurement, taken in the viewport's local space, and on the offset that would bring the content
 * back within its limits. Velocity is shared state: a press or a set normalized position clears
 * it.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiEventStream.h"

namespace Engine {

namespace {

// Returns a reference so that loops over both axes can write to the chosen component.
float& Ax(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// Beyond the limit the content moves less and less the further it is pulled.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0.0f;
    const float pulled = std::fabs(overStretching) * 0.55f / viewSize;
    // The result nears the view size but never reaches it. A pull of 100 in a view of 200 gives
    // 0.275, then (1 - 1/1.275) * 200, about 43.
    return (1.0f - 1.0f / (pulled + 1.0f)) * viewSize * Mathf::Sign(overStretching);
}

// Critically damped approach to `target` over about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // True when the step has reached or passed the target; it then lands exactly there with no
    // velocity, so the motion cannot swing back.
    if ((target - current > 0.0f) == (result > target)) {
        result = target;
        velocity = dt > 0 ? (result - target) / dt : 0.0f;
    }
    return result;
}

}  // namespace

ScrollRect::ScrollRect(const ScrollRect& other)
    : Component(other),
      _content(other._content),
      _viewport(other._viewport),
      _horizontal(other._horizontal),
      _vertical(other._vertical),
      _movementType(other._movementType),
      _elasticity(other._elasticity),
      _inertia(other._inertia),
      _decelerationRate(other._decelerationRate) {}

Observable<Vector2> ScrollRect::OnValueChangedAsObservable() {
    return UiEventStream<Vector2>(this, &ScrollRect::OnValueChanged);
}

RectTransform* ScrollRect::Viewport() const {
    if (RectTransform* v = _viewport.Get()) return v;
    return GetRectTransform();
}

// Gives both rects in the viewport's space, or false without a content. All four corners are
// mapped because a rotated content needs the box around them.
bool ScrollRect::Bounds(Rect& content, Rect& view) const {
    const RectTransform* c = _content.Get();
    const RectTransform* v = Viewport();
    if (!c || !v) return false;
    view = v->GetRect();
    const Rect r = c->GetRect();
    const Vector3 corners[4] = {{r.x, r.y, 0}, {r.x, r.YMax(), 0}, {r.XMax(), r.YMax(), 0}, {r.XMax(), r.y, 0}};
    Vector2 mn{1e30f, 1e30f};
    Vector2 mx{-1e30f, -1e30f};
    for (const Vector3& p : corners) {
        const Vector2 q = v->InverseTransformPoint(c->TransformPoint(p)).XY();
        mn = {std::min(mn.x, q.x), std::min(mn.y, q.y)};
        mx = {std::max(mx.x, q.x), std::max(mx.y, q.y)};
    }
    // Content smaller than the view is treated as filling it, placed by its pivot.
    const Vector2 pivot = c->Pivot();
    for (int axis = 0; axis < 2; ++axis) {
        // Afterwards the content is at least as large as the view on both axes. A content of 60 in
        // a view of 100 with pivot 1 grows by 40 at its min side, which keeps it held to the max
        // edge.
        const float excess = At(view.Size(), axis) - (At(mx, axis) - At(mn, axis));
        if (excess > 0) {
            Ax(mn, axis) -= excess * At(pivot, axis);
            Ax(mx, axis) += excess * (1.0f - At(pivot, axis));
        }
    }
    content = Rect::MinMax(mn, mx);
    return true;
}

// The correction to add after moving the content by `delta`, zero while it still covers the view.
// With a view of 0..100 and content of 0..300, a delta of 20 opens a gap at the min side and gives
// -20. Disabled axes get no correction.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset{};
    if (_movementType == MovementType::Unrestricted) return offset;
    Rect content, view;
    if (!Bounds(content, view)) return offset;
    const bool enabled[2] = {_horizontal, _vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!enabled[axis]) continue;
        const float mn = At(content.Min(), axis) + At(delta, axis);
        const float mx = At(content.Max(), axis) + At(delta, axis);
        const float vmn = At(view.Min(), axis);
        const float vmx = At(view.Max(), axis);
        if (mn > vmn + 0.001f)
            Ax(offset, axis) = vmn - mn;
        else if (mx < vmx - 0.001f)
            Ax(offset, axis) = vmx - mx;
    }
    return offset;
}

float ScrollRect::GetNormalizedPosition(int axis) const {
    Rect content, view;
    if (!Bounds(content, view)) return 0.0f;
    const float hidden = At(content.Size(), axis) - At(view.Size(), axis);
    // Nothing is hidden, so a ratio would divide by about zero; the answer is just which side the
    // content is off to.
    if (hidden <= 0.0001f) return At(view.Min(), axis) > At(content.Min(), axis) + 0.001f ? 1.0f : 0.0f;
    // A view of 0..100 over content of -50..250 hides 200, of which 50 lies before the view: 0.25.
    return (At(view.Min(), axis) - At(content.Min(), axis)) / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = _content.Get();
    Rect content, view;
    if (!c || !Bounds(content, view)) return;
    const float hidden = At(content.Size(), axis) - At(view.Size(), axis);
    // The inverse of the getter. For value 1 in that same example the min edge must be at -200, a
    // move of -150. The value is not clamped, so one outside 0..1 places the content past its
    // limits.
    const float wantedMin = At(view.Min(), axis) - value * hidden;
    const float move = wantedMin - At(content.Min(), axis);
    if (std::fabs(move) < 0.0001f) return;
    // The move is in the viewport's space; the content's anchored position is in its parent's.
    const RectTransform* v = Viewport();
    Vector3 step{};
    (axis == 0 ? step.x : step.y) = move;
    Vector3 local = step;
    if (c->Parent() && v) local = c->Parent()->InverseTransformVector(v->TransformVector(step));
    c->SetAnchoredPosition(c->AnchoredPosition() + local.XY());
    // Otherwise leftover inertia would carry the content away from the position just set.
    _velocity = {};
}

// Drags and inertia both write through here, which is what holds the content still on a disabled
// axis.
void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = _content.Get();
    if (!c) return;
    Vector2 current = c->AnchoredPosition();
    if (!_horizontal) position.x = current.x;
    if (!_vertical) position.y = current.y;
    if (position != current) c->SetAnchoredPosition(position);
}

// Pressing stops a coasting content at once, before any drag begins.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    _velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    RectTransform* c = _content.Get();
    if (!IsActiveAndEnabled() || !c) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(Viewport(), eventData.position,
                                                                  eventData.pressEventCamera.Get(), local))
        return;
    // Both starting points are kept for the whole gesture. If the pointer cannot be mapped to the
    // viewport's plane, the drag never starts and later drag events are ignored.
    _pointerStartLocal = local;
    _contentStartPosition = c->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    RectTransform* c = _content.Get();
    if (!_dragging || !IsActiveAndEnabled() || !c) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(Viewport(), eventData.position,
                                                                  eventData.pressEventCamera.Get(), local))
        return;
    // Measured from the start of the gesture rather than the last event, so limits and rubber
    // banding applied earlier do not build up.
    Vector2 position = _contentStartPosition + (local - _pointerStartLocal);
    // The offset is worked out from the content's actual place, so it needs the difference from
    // there, not the target position.
    const Vector2 offset = CalculateOffset(position - c->AnchoredPosition());
    position += offset;
    if (_movementType == MovementType::Elastic) {
        Rect content, view;
        if (Bounds(content, view)) {
            // The offset has already put the content back at its limit; this lets it out again by
            // the damped amount. Offset -100 in a view of 200 ends about 43 past the limit instead
            // of 100.
            if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
            if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
        }
    }
    SetContentAnchoredPosition(position);
}

// Velocity is left as it is, for LateUpdate to continue the throw.
void ScrollRect::OnEndDrag(PointerEventData&) {
    _dragging = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = _content.Get();
    if (!c) return;
    const float dt = Time::UnscaledDeltaTime();
    const Vector2 offset = CalculateOffset({});
    // A content out of its limits is handled even at zero velocity, so it also returns when it was
    // resized or moved from elsewhere.
    if (!_dragging && dt > 0 && (offset != Vector2{} || _velocity != Vector2{})) {
        Vector2 position = c->AnchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& v = Ax(_velocity, axis);
            // The spring goes first: outside the limits it replaces inertia on that axis and
            // starts from the velocity the throw still has.
            if (_movementType == MovementType::Elastic && At(offset, axis) != 0) {
                Ax(position, axis) =
                    SmoothDamp(At(position, axis), At(position, axis) + At(offset, axis), v, _elasticity, dt);
                if (std::fabs(v) < 1.0f) v = 0.0f;
            } else if (_inertia) {
                // The rate is the share of velocity left after one second, whatever the frame
                // rate: at 0.1, a speed of 500 falls to 50. Below 1 it is cut to zero, since the
                // decay alone would never end.
                v *= std::pow(_decelerationRate, dt);
                if (std::fabs(v) < 1.0f) v = 0.0f;
                Ax(position, axis) += v * dt;
            } else {
                v = 0.0f;
            }
        }
        if (_movementType == MovementType::Clamped) position += CalculateOffset(position - c->AnchoredPosition());
        SetContentAnchoredPosition(position);
    }
    // Runs after the handlers have moved the content. Blending towards the fresh speed smooths
    // uneven pointer events; at dt 0.02 each frame takes a fifth of the difference.
    if (_dragging && _inertia && dt > 0 && _hasPrevious) {
        const Vector2 fresh = (c->AnchoredPosition() - _previousPosition) / dt;
        _velocity = Vector2::Lerp(_velocity, fresh, dt * 10.0f);
    }
    const Vector2 now = c->AnchoredPosition();
    // Compares positions instead of hooking the setters, so a move from any source is reported, at
    // most once per call. The first call only records the position, without an event.
    if (!_hasPrevious || now != _previousPosition) {
        if (_hasPrevious) _onValueChanged.Invoke(NormalizedPosition());
        _previousPosition = now;
        _hasPrevious = true;
    }
}

}  // namespace Engine
