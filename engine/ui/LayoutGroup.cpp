/*
 * Shared machinery for components that arrange child rects. While enabled, a group is registered
 * with the UiSystem as a layout controller. Gathering the horizontal input refills the child list;
 * subclasses then store their totals per axis, ask for a start offset and place each child from
 * it. Index 0 is horizontal and 1 vertical throughout.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

namespace {
void SetAxis(Vector2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}
float Axis(Vector2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

// Copies only the settings. The child list holds raw pointers to the source's own children, so the
// copy starts with an empty list and zero totals.
LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : Component(other), _padding(other._padding), _childAlignment(other._childAlignment) {}

void LayoutGroup::OnEnable() {
    Runtime::Current().GetService<UiSystem>().RegisterLayoutController(this);
}
void LayoutGroup::OnDisable() {
    Runtime::Current().GetService<UiSystem>().UnregisterLayoutController(this);
}

// The child list is private and filled only here, so a subclass that overrides this must call it
// before reading the children. Inactive, dying and non-rect children are left out and take no
// space.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    _rectChildren.clear();
    const Transform* t = GetTransform();
    if (!t) return;
    for (Transform* child : t->Children()) {
        GameObject* go = child->GetGameObject();
        if (!go->ActiveInHierarchy() || go->IsDestroyPending() || !child->IsRect()) continue;
        _rectChildren.push_back(static_cast<RectTransform*>(child));
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    _totalMin[axis] = totalMin;
    _totalPreferred[axis] = totalPreferred;
    _totalFlexible[axis] = totalFlexible;
}

// Reads the enum value as a cell in rows of three: column gives the horizontal fraction, row the
// vertical. Value 5 is column 2, row 1, hence 1.0 across and 0.5 down.
float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int a = static_cast<int>(_childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Width 200 with padding 10 on both sides and a block of 100 leaves a surplus of 80; centred, the
// block starts at 10 + 40 = 50. A block that is too large makes the surplus negative, so any
// alignment fraction above 0 pushes the start back past the padding.
float LayoutGroup::GetStartOffset(int axis, float requiredSpace) const {
    const RectTransform* rt = GetRectTransform();
    const float size = rt ? Axis(rt->GetRect().Size(), axis) : 0.0f;
    const float inner = size - (axis == 0 ? _padding.Horizontal() : _padding.Vertical());
    const float surplus = inner - requiredSpace;
    return (axis == 0 ? _padding.left : _padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) const {
    if (!child) return;
    // Anchor the axis at the group's left (x) or top (y) edge.
    Vector2 amin = child->AnchorMin();
    Vector2 amax = child->AnchorMax();
    const float edge = axis == 0 ? 0.0f : 1.0f;
    // Setters are called only for values that differ, so a layout that has settled writes nothing.
    if (Axis(amin, axis) != edge || Axis(amax, axis) != edge) {
        SetAxis(amin, axis, edge);
        SetAxis(amax, axis, edge);
        child->SetAnchorMin(amin);
        child->SetAnchorMax(amax);
    }
    if (size >= 0.0f) {
        Vector2 sd = child->SizeDelta();
        if (Axis(sd, axis) != size) {
            SetAxis(sd, axis, size);
            child->SetSizeDelta(sd);
        }
    } else {
        // Read after the anchors were changed, so that the position below fits the rect as it now
        // stands.
        size = Axis(child->GetRect().Size(), axis);
    }
    const float pivot = Axis(child->Pivot(), axis);
    Vector2 ap = child->AnchoredPosition();
    // `pos` grows downwards while y grows upwards, hence the negation. With pos 10, size 40 and
    // pivot 0.5, y becomes -10 - 20 = -30.
    const float target = axis == 0 ? pos + size * pivot : -pos - size * (1.0f - pivot);
    if (Axis(ap, axis) != target) {
        SetAxis(ap, axis, target);
        child->SetAnchoredPosition(ap);
    }
}

}  // namespace Engine
