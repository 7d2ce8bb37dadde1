#pragma once

#include "engine/core/RectTransform.h"

namespace Engine {

// Reads the layout sizes of an object from its active layout elements (0 when it has none).
class LayoutUtility {
public:
    // axis 0 = horizontal, 1 = vertical
    static float GetMinSize(const RectTransform* rect, int axis);
    // Never below the min size.
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
};

}  // namespace Engine
