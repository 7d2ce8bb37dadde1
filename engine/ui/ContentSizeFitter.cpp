/*
 * Resizes a rect along one axis at a time to what LayoutUtility reports for it, while registered
 * with UiSystem as a layout controller.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Runtime.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

void ContentSizeFitter::OnEnable() {
    Runtime::Current().GetService<UiSystem>().RegisterLayoutController(this);
}
void ContentSizeFitter::OnDisable() {
    Runtime::Current().GetService<UiSystem>().UnregisterLayoutController(this);
}

void ContentSizeFitter::Fit(int axis) {
    RectTransform* rt = GetRectTransform();
    if (!rt || _fit[axis] == FitMode::Unconstrained) return;
    const float size = _fit[axis] == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                      : LayoutUtility::GetPreferredSize(rt, axis);
    // The size is set only when it differs from the current one, so a rect that already fits is
    // left untouched and a repeated layout pass writes nothing.
    const float current = axis == 0 ? rt->GetRect().width : rt->GetRect().height;
    if (current != size)
        rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical,
                                      size);
}

}  // namespace Engine
