#pragma once

#include "engine/core/Vector2.h"

namespace Engine {

// Where the game's area sits in a window's drawable pixels: the largest rectangle of the reference aspect that
// fits, centred, with bars on the two other sides. Drawable pixels have their origin at the top-left and y down;
// game pixels (what the draw list and the pointer stream use) have theirs at the area's bottom-left and y up.
struct Letterbox {
    int outputWidth = 1;
    int outputHeight = 1;
    // The game area in drawable pixels.
    int x = 0;
    int y = 0;
    int width = 1;
    int height = 1;

    // Sizes below one pixel count as one, so a minimised window still yields a usable area.
    static Letterbox Fit(int outputWidth, int outputHeight, int aspectWidth = 1080, int aspectHeight = 1920);
    // The whole output is the game area (an off-screen frame of the game's own size).
    static Letterbox Whole(int width, int height);

    Vector2 OutputToGame(Vector2 p) const {
        return {p.x - static_cast<float>(x), static_cast<float>(y + height) - p.y};
    }
    Vector2 GameToOutput(Vector2 p) const {
        return {static_cast<float>(x) + p.x, static_cast<float>(y + height) - p.y};
    }
    // A point in window coordinates, which differ from drawable pixels on a high-density screen, to game pixels.
    Vector2 WindowToGame(Vector2 windowPoint, int windowWidth, int windowHeight) const;

    bool operator==(const Letterbox&) const = default;
};

}  // namespace Engine
