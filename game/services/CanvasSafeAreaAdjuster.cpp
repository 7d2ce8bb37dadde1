/*
 * Turns a safe area in pixels into anchor fractions of the screen, with Start passing the current
 * screen values to Fit.
 */
#include "game/services/CanvasSafeAreaAdjuster.h"

#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"

void CanvasSafeAreaAdjuster::Start() {
    if (Engine::RectTransform* rect = GetRectTransform())
        Fit(*rect, Engine::Screen::SafeArea(), Engine::Screen::Width(), Engine::Screen::Height());
}

void CanvasSafeAreaAdjuster::Fit(Engine::RectTransform& rect, Engine::Rect safeArea, int width, int height) {
    if (width <= 0 || height <= 0) return;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    rect.SetSizeDelta({0.0f, 0.0f});
    // A safe area from y 120 with height 2160 on a 2400-pixel screen gives anchors 0.05 to 0.95.
    rect.SetAnchorMax({(safeArea.x + safeArea.width) / w, (safeArea.y + safeArea.height) / h});
    rect.SetAnchorMin({safeArea.x / w, safeArea.y / h});
}
