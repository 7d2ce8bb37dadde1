#pragma once

namespace Engine {
class RectTransform;
}

class LayoutRebuildUtil {
public:
    // Lays out at once every content-size fitter below `root` (itself included), in tree order, then `root`;
    // nothing at all when there is no fitter.
    static void RebuildAll(Engine::RectTransform* root);
};
