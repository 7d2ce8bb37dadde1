#pragma once

#include "engine/core/RectTransform.h"

namespace Engine {

class LayoutRebuilder {
public:
    // Runs the layout pass now for the layout groups and size fitters of `root` and everything below it.
    static void ForceRebuildLayoutImmediate(RectTransform* root);
};

}  // namespace Engine
