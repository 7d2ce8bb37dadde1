/*
 * Fits the game's aspect into an output in whole pixels, and turns window points into game pixels
 * by scaling to drawable pixels first.
 */
#include "engine/render/Letterbox.h"

#include <algorithm>
#include <cstdint>

namespace Engine {

Letterbox Letterbox::Fit(int outputWidth, int outputHeight, int aspectWidth, int aspectHeight) {
    Letterbox box;
    box.outputWidth = std::max(outputWidth, 1);
    box.outputHeight = std::max(outputHeight, 1);
    // 64-bit, because the products of sides below can exceed an int.
    const int64_t aw = std::max(aspectWidth, 1);
    const int64_t ah = std::max(aspectHeight, 1);
    const int64_t ow = box.outputWidth;
    const int64_t oh = box.outputHeight;
    if (ow * ah > oh * aw) {  // wider than the game: bars left and right
        box.height = box.outputHeight;
        // Adding half the divisor rounds to the nearest pixel. A 1920 x 1080 output with aspect
        // 1080:1920 gives a width of 607.5, so 608, and x becomes 656.
        box.width = static_cast<int>(std::max<int64_t>((oh * aw * 2 + ah) / (ah * 2), 1));
    } else {
        box.width = box.outputWidth;
        box.height = static_cast<int>(std::max<int64_t>((ow * ah * 2 + aw) / (aw * 2), 1));
    }
    box.width = std::min(box.width, box.outputWidth);
    box.height = std::min(box.height, box.outputHeight);
    box.x = (box.outputWidth - box.width) / 2;
    box.y = (box.outputHeight - box.height) / 2;
    return box;
}

Letterbox Letterbox::Whole(int width, int height) {
    Letterbox box;
    box.outputWidth = box.width = std::max(width, 1);
    box.outputHeight = box.height = std::max(height, 1);
    return box;
}

Vector2 Letterbox::WindowToGame(Vector2 windowPoint, int windowWidth, int windowHeight) const {
    // A window 500 wide with 1000 drawable pixels gives a scale of 2; a window size of zero leaves
    // the point unscaled.
    const float sx = windowWidth > 0 ? static_cast<float>(outputWidth) / static_cast<float>(windowWidth) : 1.0f;
    const float sy = windowHeight > 0 ? static_cast<float>(outputHeight) / static_cast<float>(windowHeight) : 1.0f;
    return OutputToGame({windowPoint.x * sx, windowPoint.y * sy});
}

}  // namespace Engine
