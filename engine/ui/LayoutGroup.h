#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/LayoutInterfaces.h"

namespace Engine {

struct RectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

// Base of the components that arrange their active children (in sibling order) inside their own rect. The layout
// pass runs every frame before input and before drawing, and on demand (LayoutRebuilder). Arranged children are
// anchored at the group's top-left corner.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController {
public:
    RectOffset Padding() const { return _padding; }
    void SetPadding(RectOffset padding) {
        _padding = padding;
        Transform::TouchLayout();
    }
    TextAnchor ChildAlignment() const { return _childAlignment; }
    void SetChildAlignment(TextAnchor alignment) {
        _childAlignment = alignment;
        Transform::TouchLayout();
    }

    float MinWidth() const override { return _totalMin[0]; }
    float PreferredWidth() const override { return _totalPreferred[0]; }
    float FlexibleWidth() const override { return _totalFlexible[0]; }
    float MinHeight() const override { return _totalMin[1]; }
    float PreferredHeight() const override { return _totalPreferred[1]; }
    float FlexibleHeight() const override { return _totalFlexible[1]; }

    void CalculateLayoutInputHorizontal() override;

    void OnEnable() override;
    void OnDisable() override;

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other);

    const std::vector<RectTransform*>& RectChildren() const { return _rectChildren; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Where a block of `requiredSpace` (without padding) starts along the axis, by the child alignment.
    float GetStartOffset(int axis, float requiredSpace) const;
    float AlignmentOnAxis(int axis) const;
    // Places a child `pos` from the group's top-left edge along the axis, and sizes it when `size` >= 0.
    void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size = -1.0f) const;

private:
    RectOffset _padding;
    TextAnchor _childAlignment = TextAnchor::UpperLeft;
    std::vector<RectTransform*> _rectChildren;
    float _totalMin[2] = {0, 0};
    float _totalPreferred[2] = {0, 0};
    float _totalFlexible[2] = {0, 0};
};

}  // namespace Engine
