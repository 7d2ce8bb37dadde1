#pragma once

#include "engine/core/Component.h"
#include "engine/core/Rect.h"

namespace Engine {
class RectTransform;
}

// Keeps its rect inside the screen's safe area (notches, rounded corners), once, when it starts.
class CanvasSafeAreaAdjuster : public Engine::Component {
public:
    CanvasSafeAreaAdjuster() = default;
    CanvasSafeAreaAdjuster(const CanvasSafeAreaAdjuster& other) = default;

    void Start() override;

    // Anchors `rect` to `safeArea` (pixels) of a screen of `width` x `height` pixels; an empty screen changes
    // nothing.
    static void Fit(Engine::RectTransform& rect, Engine::Rect safeArea, int width, int height);
};
