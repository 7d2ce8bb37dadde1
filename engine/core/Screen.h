#pragma once

#include "engine/core/Rect.h"

namespace Engine {

enum class ScreenOrientation { Portrait, Landscape };

// The screen (the window's drawable area on the desktop) in pixels.
class Screen {
public:
    static int Width();
    static int Height();
    static float Dpi();
    // The area not covered by notches and rounded corners; the whole screen unless the host sets one.
    static Rect SafeArea();
    static ScreenOrientation Orientation();
    // Hosts call these when the window is made or resized.
    static void SetResolution(int width, int height);
    static void SetSafeArea(Rect area);
};

}  // namespace Engine
