/*
 * Turns anchors, pivot, anchored position and size delta into a local rect and a local x and y.
 * Setters store their input and mark the result stale through Changed; RefreshRect recomputes it
 * on the next read, pulling the parent's rect first, so a chain of stale parents resolves from the
 * top down. Local z is not derived and is written directly.
 */
#include "engine/core/RectTransform.h"

#include <cstddef>

namespace Engine {

Rect RectTransform::ParentRect() const {
    const Transform* p = Parent();
    if (p && p->IsRect()) return static_cast<const RectTransform*>(p)->GetRect();
    // With no rect parent the anchors all fall on the origin, so the size is the size delta alone.
    return {};
}

void RectTransform::RefreshRect() const {
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
    // kWalkedBytes counts the transform and the rect as one contiguous run, which holds only while
    // _rect is the first field.
    static_assert(offsetof(RectTransform, _rect) == sizeof(Transform), "the rect follows the transform's fields");
#pragma GCC diagnostic pop
    if (!_rectDirty) return;
    const Rect pr = ParentRect();
    // Example: a parent rect of (-100, -50, 200, 100), anchors (0, 0) and (1, 1), a centred pivot
    // and a size delta of (-20, -20) give a size of (180, 80), a reference of (0, 0) and a rect of
    // (-90, -40, 180, 80).
    const Vector2 amin = pr.Min() + Vector2::Scale(pr.Size(), _anchorMin);
    const Vector2 amax = pr.Min() + Vector2::Scale(pr.Size(), _anchorMax);
    const Vector2 size = (amax - amin) + _sizeDelta;
    const Vector2 reference = amin + Vector2::Scale(amax - amin, _pivot);
    _rect = Rect(-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y);
    _localPosition.x = reference.x + _anchoredPosition.x;
    _localPosition.y = reference.y + _anchoredPosition.y;
    _rectDirty = false;
}

Rect RectTransform::GetRect() const {
    RefreshRect();
    return _rect;
}

// Pass true when the rect itself may change, because children derive their own rects and positions
// from it; a pure move leaves their local values valid.
void RectTransform::Changed(bool affectsChildren) {
    // A new size or anchoring reaches the controllers of the subtree; a new position matters only where a
    // parent's group places this one.
    if (affectsChildren ? HasLayoutInSubtree() || UnderLayout() : UnderLayout()) TouchLayout();
    if (affectsChildren) {
        MarkRectDirtyRecursive();
    } else {
        _rectDirty = true;
        MarkWorldDirty();
    }
}

void RectTransform::SetAnchorMin(Vector2 v) {
    _anchorMin = v;
    Changed(true);
}
void RectTransform::SetAnchorMax(Vector2 v) {
    _anchorMax = v;
    Changed(true);
}
void RectTransform::SetPivot(Vector2 v) {
    _pivot = v;
    Changed(true);
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
    _anchoredPosition = v;
    Changed(false);
}
void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    _anchoredPosition = v.XY();
    _localPosition.z = v.z;
    Changed(false);
}
void RectTransform::SetSizeDelta(Vector2 v) {
    _sizeDelta = v;
    Changed(true);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    const Vector2 offset = v - OffsetMin();
    // Moves the lower corner and keeps the upper one. With pivot 0.5, size delta 100 and position
    // 0, going from -50 to -30 gives size delta 80 and position 10, so the upper offset stays 50.
    _sizeDelta -= offset;
    _anchoredPosition += Vector2::Scale(offset, Vector2::One() - _pivot);
    Changed(true);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    const Vector2 offset = v - OffsetMax();
    _sizeDelta += offset;
    // Position and size times pivot grow by the same amount, so the lower offset stays put.
    _anchoredPosition += Vector2::Scale(offset, _pivot);
    Changed(true);
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    // Inverts the size formula of RefreshRect for the parent's present size: parent width 200,
    // anchors 0 to 1 and a wanted 150 store -50. With the anchors apart, a later parent resize
    // changes the size again.
    const Vector2 parentSize = ParentRect().Size();
    if (axis == Axis::Horizontal)
        _sizeDelta.x = size - parentSize.x * (_anchorMax.x - _anchorMin.x);
    else
        _sizeDelta.y = size - parentSize.y * (_anchorMax.y - _anchorMin.y);
    Changed(true);
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = GetRect();
    return {TransformPoint({r.x, r.y, 0}), TransformPoint({r.x, r.YMax(), 0}), TransformPoint({r.XMax(), r.YMax(), 0}),
            TransformPoint({r.XMax(), r.y, 0})};
}

void RectTransform::SetLocalPosition(Vector3 position) {
    const Rect pr = ParentRect();
    const Vector2 amin = pr.Min() + Vector2::Scale(pr.Size(), _anchorMin);
    const Vector2 amax = pr.Min() + Vector2::Scale(pr.Size(), _anchorMax);
    const Vector2 reference = amin + Vector2::Scale(amax - amin, _pivot);
    // x and y are stored as an offset from the anchor reference, since RefreshRect would overwrite
    // a value put straight into _localPosition.
    _anchoredPosition = position.XY() - reference;
    _localPosition.z = position.z;
    Changed(false);
}

}  // namespace Engine
