/*
 * Places a needle along a bar whose width is measured once, in Awake, which must run before
 * SetValue.
 */
#include "framework/widgets/Meter.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"

namespace BrelFramework::Fw {

void Meter::Awake() {
    if (const Engine::Image* bar = _backgroud.Get())
        if (const Engine::RectTransform* rt = bar->GetRectTransform()) _barWidth = rt->GetRect().width;
}

void Meter::SetValue(float value) {
    // NaN counts as 0, so it cannot reach the needle's position.
    _value = std::isnan(value) ? 0.0f : Engine::Mathf::Clamp01(value);
    if (Engine::Image* needle = _needle.Get()) {
        Engine::Transform* t = needle->GetTransform();
        Engine::Vector3 p = t->LocalPosition();
        // On a bar 200 wide, 0 gives -100, 0.25 gives -50 and 1 gives 100.
        p.x = _value * _barWidth - 0.5f * _barWidth;
        t->SetLocalPosition(p);
    }
}

}  // namespace BrelFramework::Fw
