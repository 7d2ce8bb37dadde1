/*
 * Reads and writes the current runtime's screen state, looked up on each call, so switching
 * runtimes switches the screen too.
 */
#include "engine/core/Screen.h"

#include "engine/core/Runtime.h"

namespace Engine {

namespace {
ScreenState& S() {
    return Runtime::Current().ScreenData();
}
}  // namespace

int Screen::Width() {
    return S().width;
}
int Screen::Height() {
    return S().height;
}
float Screen::Dpi() {
    return S().dpi;
}
// Until a host sets an area, this follows the resolution: 1080 by 1920 gives (0, 0, 1080, 1920).
Rect Screen::SafeArea() {
    return S().safeAreaSet ? S().safeArea : Rect(0, 0, static_cast<float>(S().width), static_cast<float>(S().height));
}
ScreenOrientation Screen::Orientation() {
    return S().height >= S().width ? ScreenOrientation::Portrait : ScreenOrientation::Landscape;
}
void Screen::SetResolution(int width, int height) {
    S().width = width > 1 ? width : 1;
    S().height = height > 1 ? height : 1;
}
void Screen::SetSafeArea(Rect area) {
    S().safeArea = area;
    S().safeAreaSet = true;
}

}  // namespace Engine
