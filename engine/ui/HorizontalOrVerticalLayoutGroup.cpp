/*
 * Sizes and places children in a row or a column. CalcAlongAxis turns the children's sizes into
 * the group's min, preferred and flexible totals, and SetChildrenAlongAxis divides the real size
 * using those totals, so measuring an axis comes before arranging it. Both take their per-child
 * numbers from ChildSizes, which keeps the two steps in agreement. The horizontal and vertical
 * groups differ only in the `vertical` flag they pass.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/ui/LayoutUtility.h"

namespace Engine {

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base pass comes first because CalcAlongAxis reads RectChildren(); the vertical pass
    // makes no such call.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
    if (_controlSize[axis]) {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    } else {
        // An uncontrolled child reports its current size as both min and preferred, so it never
        // shrinks.
        const Vector2 size = child->GetRect().Size();
        min = preferred = axis == 0 ? size.x : size.y;
        flexible = 0.0f;
    }
    // Applies to uncontrolled children too: they get a larger slot and are aligned inside it at
    // their own size.
    if (_forceExpand[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool vertical) {
    const RectOffset pad = Padding();
    const float padding = axis == 0 ? pad.Horizontal() : pad.Vertical();
    // True when the axis is not the one the children are lined up on: the width of a column or the
    // height of a row. There the largest child decides the total; on the other axis the children
    // add up.
    const bool across = vertical != (axis == 1);
    float totalMin = padding;
    float totalPreferred = padding;
    float totalFlexible = 0.0f;
    const auto& children = RectChildren();
    for (RectTransform* child : children) {
        float min = 0, preferred = 0, flexible = 0;
        ChildSizes(child, axis, min, preferred, flexible);
        if (across) {
            totalMin = std::max(totalMin, min + padding);
            totalPreferred = std::max(totalPreferred, preferred + padding);
            totalFlexible = std::max(totalFlexible, flexible);
        } else {
            totalMin += min + _spacing;
            totalPreferred += preferred + _spacing;
            totalFlexible += flexible;
        }
    }
    // Each child added a spacing, so the one after the last is taken off: three children of 50
    // with spacing 10 make 180 - 10 = 170. An empty group has none to remove.
    if (!across && !children.empty()) {
        totalMin -= _spacing;
        totalPreferred -= _spacing;
    }
    SetLayoutInputForAxis(totalMin, std::max(totalMin, totalPreferred), totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool vertical) {
    const RectTransform* self = GetRectTransform();
    if (!self) return;
    const RectOffset pad = Padding();
    const float size = axis == 0 ? self->GetRect().width : self->GetRect().height;
    const float padding = axis == 0 ? pad.Horizontal() : pad.Vertical();
    const bool across = vertical != (axis == 1);
    const float alignment = AlignmentOnAxis(axis);
    const auto& children = RectChildren();

    if (across) {
        const float inner = size - padding;
        for (RectTransform* child : children) {
            float min = 0, preferred = 0, flexible = 0;
            ChildSizes(child, axis, min, preferred, flexible);
            // With an inner size of 80, a child with min 20 and preferred 50 gets 50, or the full
            // 80 when flexible. A min of 90 wins over the inner size, and the child overflows.
            const float space = Mathf::Clamp(inner, min, flexible > 0 ? std::max(min, size) : preferred);
            const float start = GetStartOffset(axis, space);
            if (_controlSize[axis]) {
                SetChildAlongAxis(child, axis, start, space);
            } else {
                const float own = axis == 0 ? child->GetRect().width : child->GetRect().height;
                SetChildAlongAxis(child, axis, start + (space - own) * alignment);
            }
        }
        return;
    }

    const float totalMin = axis == 0 ? MinWidth() : MinHeight();
    const float totalPreferred = axis == 0 ? PreferredWidth() : PreferredHeight();
    const float totalFlexible = axis == 0 ? FlexibleWidth() : FlexibleHeight();
    float pos = axis == 0 ? pad.left : pad.top;
    float flexibleUnit = 0.0f;
    // Extra space either moves the whole block by the alignment, when no child is flexible, or is
    // shared out per flexible unit: 60 spare over a total of 3 gives 20 a unit, so a child with
    // flexible 2 grows by 40.
    const float surplus = size - totalPreferred;
    if (surplus > 0) {
        if (totalFlexible <= 0)
            pos = GetStartOffset(axis, totalPreferred - padding);
        else
            flexibleUnit = surplus / totalFlexible;
    }
    // Between min and preferred sizes when the group is smaller than its preferred size.
    float shrink = 1.0f;
    // At size 150 between a min of 100 and a preferred size of 200 the factor is 0.5, and a child
    // with min 20 and preferred 60 gets 40. Below the total min it stops at 0, so children keep
    // their min and run past the edge. Equal totals skip the division by zero.
    if (totalMin != totalPreferred) shrink = Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin));
    for (RectTransform* child : children) {
        float min = 0, preferred = 0, flexible = 0;
        ChildSizes(child, axis, min, preferred, flexible);
        const float childSize = Mathf::LerpUnclamped(min, preferred, shrink) + flexible * flexibleUnit;
        if (_controlSize[axis]) {
            SetChildAlongAxis(child, axis, pos, childSize);
        } else {
            const float own = axis == 0 ? child->GetRect().width : child->GetRect().height;
            SetChildAlongAxis(child, axis, pos + (childSize - own) * alignment);
        }
        // Advances by the slot, not by the child's own size, so an uncontrolled child smaller than
        // its slot does not pull the next one closer.
        pos += childSize + _spacing;
    }
}

}  // namespace Engine
