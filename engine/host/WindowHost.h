#pragma once

#include <memory>
#include <string>

#include "engine/audio/SdlAudioBackend.h"
#include "engine/host/FramePacer.h"
#include "engine/host/SdlInput.h"
#include "engine/render/SdlBackend.h"

namespace Engine {

class Runtime;

struct WindowSize {
    int width = 0;
    int height = 0;
    bool operator==(const WindowSize&) const = default;
};

// Runs a runtime in a desktop window: SDL events become the pointer stream, the back button, focus and pause
// notifications and quitting; each frame steps the runtime by the real time that passed, draws, presents and
// holds to the frame-rate cap (Application::TargetFrameRate, 60 when unset) on top of vsync. A hidden or minimised
// window pauses the application, as a phone suspends a game sent away: no frame runs until it shows again.
// Screen::Width and Height are the letterboxed game area in drawable pixels. Opening the host also opens the audio
// device.
class WindowHost {
public:
    // Whether a desktop display is there to open a window on (DISPLAY or WAYLAND_DISPLAY is set).
    static bool DisplayAvailable();
    // The part of the display's usable height a fitted window takes.
    static constexpr double DisplayShare = 0.85;
    // The window for a display's usable area: 85% of its height at the game's aspect, narrower displays fitting
    // their width instead; 540x960 when the display gives no size.
    static WindowSize FitToDisplay(int usableWidth, int usableHeight, int aspectWidth, int aspectHeight);
    // Null, with `error` set, when the window cannot be opened. A settings width or height of 0 fits the window
    // to the display. Opening also makes the window the application's way of opening links.
    static std::unique_ptr<WindowHost> Create(Runtime& runtime, const WindowSettings& settings, std::string& error,
                                              const AudioSettings& audio = {});
    ~WindowHost();
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    void RunFrame();
    // Runs frames until Application::Quit is asked (closing the window asks it) or `maxFrames` have run (no limit
    // when negative); returns the number of frames run.
    int RunUntilQuit(int maxFrames = -1);

    SdlBackend& Backend() { return *_backend; }
    SdlInput& Input() { return _input; }
    const FramePacer& Pacer() const { return _pacer; }

private:
    WindowHost(Runtime& runtime, std::unique_ptr<SdlBackend> backend);
    void PollEvents();
    void HandleWindowEvent(const SDL_WindowEvent& event);
    void SetHidden(bool hidden);
    // Paused while the window is hidden or the system has sent the application to the background.
    void UpdatePause();
    // Fits the game area to the window again and tells the screen and the input.
    void ApplyLayout();

    Runtime& _runtime;
    std::unique_ptr<SdlBackend> _backend;
    SdlInput _input;
    FramePacer _pacer;
    bool _hidden = false;
    bool _inBackground = false;
};

}  // namespace Engine
