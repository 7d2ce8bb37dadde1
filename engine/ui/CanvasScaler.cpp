/*
 * Turns a screen size into a canvas scale factor, falling back to 1 when the result is unusable.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/core/Mathf.h"

namespace Engine {

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    _match = Mathf::Clamp01(match);
}

float CanvasScaler::ComputeScaleFactor(float screenWidth, float screenHeight) const {
    float factor = _scaleFactor;
    if (_mode == ScaleMode::ScaleWithScreenSize && _reference.x > 0 && _reference.y > 0 && screenWidth > 0 &&
        screenHeight > 0) {
        // Screen 2160 x 1920 against reference 1080 x 1920 gives logs 1 and 0; match 0.5 yields
        // 2^0.5, about 1.41.
        const float logWidth = std::log2(screenWidth / _reference.x);
        const float logHeight = std::log2(screenHeight / _reference.y);
        factor = std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, _match));
    }
    return factor > 1e-6f && std::isfinite(factor) ? factor : 1.0f;
}

}  // namespace Engine
