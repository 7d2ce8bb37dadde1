/*
 * Turns the safe rectangle into normalised anchors on the object's layout rectangle. Start fits
 * once, and LateUpdate compares the live orientation and size with the remembered ones, refitting
 * on a difference. The new values are stored only after Fit succeeds, so a failed fit is tried
 * again next frame.
 */
#include "framework/widgets/SafeArea.h"

#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"

namespace BrelFramework::Fw {

void SafeArea::Start() {
    _rectTransform = GetRectTransform();
    if (!_rectTransform) Engine::Log::Error("SafeArea needs a layout rectangle on its object", this);
    // A zero size is never remembered, so the first real size fits.
    if (Fit()) Remember();
}

void SafeArea::LateUpdate() {
    const bool changed = Engine::Screen::Orientation() != _orientation ||
                         static_cast<float>(Engine::Screen::Width()) != _screenWidth ||
                         static_cast<float>(Engine::Screen::Height()) != _screenHeight;
    if (changed && Fit()) Remember();
}

bool SafeArea::Fit() {
    const float w = static_cast<float>(Engine::Screen::Width());
    const float h = static_cast<float>(Engine::Screen::Height());
    if (w <= 0.0f || h <= 0.0f) return false;
    if (Engine::RectTransform* rt = _rectTransform.Get()) {
        const Engine::Rect area = Engine::Screen::SafeArea();
        // Pixels over screen size give anchor fractions: with a height of 2000, an area from y 100
        // with height 1800 gets 0.05 and 0.95.
        rt->SetAnchorMin({area.x / w, area.y / h});
        rt->SetAnchorMax({area.x / w + area.width / w, area.y / h + area.height / h});
    }
    // True even without a rectangle, so LateUpdate doesn't retry each frame.
    return true;
}

void SafeArea::Remember() {
    _orientation = Engine::Screen::Orientation();
    _screenWidth = static_cast<float>(Engine::Screen::Width());
    _screenHeight = static_cast<float>(Engine::Screen::Height());
}

}  // namespace BrelFramework::Fw
