/*
 * Drives a borrowed Runtime by calling Step with a stored frame time rather than a measured one,
 * and turns visibility changes into ordered pause and focus notifications.
 */
#include "engine/core/HeadlessHost.h"

#include "engine/core/Application.h"
#include "engine/core/Runtime.h"

namespace Engine {

HeadlessHost::HeadlessHost(Runtime& runtime, double frameSeconds) : _runtime(runtime), _frameSeconds(frameSeconds) {}

void HeadlessHost::RunFrame() {
    _runtime.Step(_frameSeconds);
}

void HeadlessHost::SetVisible(bool visible) {
    if (visible == _visible) return;
    _visible = visible;
    if (visible) {
        _runtime.NotifyApplicationPause(false);
        _runtime.NotifyApplicationFocus(true);
    } else {
        _runtime.NotifyApplicationFocus(false);
        _runtime.NotifyApplicationPause(true);
    }
}

void HeadlessHost::RunFrames(int count) {
    for (int i = 0; i < count; ++i) RunFrame();
}

int HeadlessHost::RunUntilQuit(int maxFrames) {
    int frames = 0;
    // Quit is tested before each frame: a request standing on entry returns 0, one made during the
    // third frame returns 3.
    while (frames < maxFrames && !Application::IsQuitRequested()) {
        RunFrame();
        ++frames;
    }
    return frames;
}

}  // namespace Engine
