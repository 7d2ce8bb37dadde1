#pragma once

namespace Engine {

// Something with a size of its own that layout groups and size fitters read. Negative values mean "no opinion".
// Each layout pass first asks every element to compute its horizontal values (children before parents), then sets
// widths, then the same vertically, so that a text's height can follow its new width.
class ILayoutElement {
public:
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float MinWidth() const { return 0.0f; }
    virtual float PreferredWidth() const { return -1.0f; }
    virtual float FlexibleWidth() const { return -1.0f; }
    virtual float MinHeight() const { return 0.0f; }
    virtual float PreferredHeight() const { return -1.0f; }
    virtual float FlexibleHeight() const { return -1.0f; }
    // Among the elements of one object, only those of the highest priority with an opinion count.
    virtual int LayoutPriority() const { return 0; }

protected:
    ~ILayoutElement() = default;
};

// Something that sets rect sizes or positions during the layout pass (layout groups, size fitters).
class ILayoutController {
public:
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;

protected:
    ~ILayoutController() = default;
};

}  // namespace Engine
