#pragma once

namespace Engine {
class RectTransform;
}

class RectStretchUtility {
public:
    // Fills the parent exactly: full anchors, centred pivot, no offsets.
    static void StretchToParent(Engine::RectTransform& rect);
};
