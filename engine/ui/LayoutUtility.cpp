/*
 * Answers what size an object wants on one axis by combining the opinions of its layout elements.
 * The three queries share one reader and differ only in the getter they pass; preferred size also
 * consults the min size.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

namespace {

// Picks the value of the highest priority, and the largest among equals. Priorities 0, 0 and 1
// with values 50, 80 and 30 give 30. A null rect, an inactive object or one without opinions gives
// the fallback.
template <class Get>
float Read(const RectTransform* rect, float fallback, Get get) {
    if (!rect) return fallback;
    GameObject* go = rect->GetGameObject();
    if (!go->ActiveInHierarchy()) return fallback;
    int bestPriority = -1000000;
    float best = fallback;
    for (const UiComponentInfo& info : Runtime::Current().GetService<UiSystem>().ComponentsOf(go)) {
        const ILayoutElement* e = info.layoutElement;
        if (!e || !info.component->Enabled() || info.component->IsDestroyPending()) continue;
        const float v = get(*e);
        // Skipped before its priority is looked at, so an element without an opinion cannot hide
        // one of lower priority. Zero is an opinion and does count.
        if (v < 0.0f) continue;
        const int p = e->LayoutPriority();
        if (p > bestPriority) {
            bestPriority = p;
            best = v;
        } else if (p == bestPriority) {
            best = std::max(best, v);
        }
    }
    return best;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? Read(rect, 0.0f, [](const ILayoutElement& e) { return e.MinWidth(); })
                     : Read(rect, 0.0f, [](const ILayoutElement& e) { return e.MinHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    const float pref = axis == 0 ? Read(rect, 0.0f, [](const ILayoutElement& e) { return e.PreferredWidth(); })
                                 : Read(rect, 0.0f, [](const ILayoutElement& e) { return e.PreferredHeight(); });
    // The two values may come from different elements, so a preferred 20 beside a min of 50 is
    // raised to 50.
    return std::max(pref, GetMinSize(rect, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? Read(rect, 0.0f, [](const ILayoutElement& e) { return e.FlexibleWidth(); })
                     : Read(rect, 0.0f, [](const ILayoutElement& e) { return e.FlexibleHeight(); });
}

}  // namespace Engine
