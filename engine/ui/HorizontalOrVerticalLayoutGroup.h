#pragma once

#include "engine/ui/LayoutGroup.h"

namespace Engine {

// Arranges the children in a row or a column with `Spacing` between them. Along the arrangement, controlled
// children get their preferred size, shrunk toward their min size when space is short and grown by their
// flexible share when there is more; across it they get the inner size (flexible) or their preferred size.
// Uncontrolled children keep their size and are only placed. Force-expand gives every child a flexible share.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing() const { return _spacing; }
    void SetSpacing(float spacing) {
        _spacing = spacing;
        Transform::TouchLayout();
    }
    bool ChildControlWidth() const { return _controlSize[0]; }
    void SetChildControlWidth(bool v) {
        _controlSize[0] = v;
        Transform::TouchLayout();
    }
    bool ChildControlHeight() const { return _controlSize[1]; }
    void SetChildControlHeight(bool v) {
        _controlSize[1] = v;
        Transform::TouchLayout();
    }
    bool ChildForceExpandWidth() const { return _forceExpand[0]; }
    void SetChildForceExpandWidth(bool v) {
        _forceExpand[0] = v;
        Transform::TouchLayout();
    }
    bool ChildForceExpandHeight() const { return _forceExpand[1]; }
    void SetChildForceExpandHeight(bool v) {
        _forceExpand[1] = v;
        Transform::TouchLayout();
    }

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup& other) = default;

    void CalcAlongAxis(int axis, bool vertical);
    void SetChildrenAlongAxis(int axis, bool vertical);

private:
    void ChildSizes(RectTransform* child, int axis, float& min, float& preferred, float& flexible) const;

    float _spacing = 0.0f;
    bool _controlSize[2] = {true, true};
    bool _forceExpand[2] = {true, true};
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() = default;
    HorizontalLayoutGroup(const HorizontalLayoutGroup& other) = default;
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() = default;
    VerticalLayoutGroup(const VerticalLayoutGroup& other) = default;
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

}  // namespace Engine
