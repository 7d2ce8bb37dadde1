#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutInterfaces.h"

namespace Engine {

// Sizes its own rect to the min or preferred size of the layout elements on its object (a text, a layout group).
class ContentSizeFitter : public Component, public ILayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    ContentSizeFitter() = default;
    ContentSizeFitter(const ContentSizeFitter& other) = default;

    FitMode HorizontalFit() const { return _fit[0]; }
    void SetHorizontalFit(FitMode mode) {
        _fit[0] = mode;
        Transform::TouchLayout();
    }
    FitMode VerticalFit() const { return _fit[1]; }
    void SetVerticalFit(FitMode mode) {
        _fit[1] = mode;
        Transform::TouchLayout();
    }

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);

    FitMode _fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

}  // namespace Engine
