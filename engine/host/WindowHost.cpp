/*
 * Opens the game's window and drives the runtime from it, one frame at a time. Create sizes the
 * window, builds the backend and connects drawing, links and audio; the destructor disconnects
 * drawing and links again. In each frame the SDL events are drained first, so that the step sees
 * fresh input, layout and pause state, and the picture is presented after it. The backend's game
 * area is the one source for the screen size and the pointer mapping, and ApplyLayout keeps the
 * three in agreement.
 */
#include "engine/host/WindowHost.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

bool WindowHost::DisplayAvailable() {
    // A variable that is set but empty does not count as a display.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* value = std::getenv(name); value && *value) return true;
    return false;
}

WindowSize WindowHost::FitToDisplay(int usableWidth, int usableHeight, int aspectWidth, int aspectHeight) {
    if (usableWidth <= 0 || usableHeight <= 0 || aspectWidth <= 0 || aspectHeight <= 0) return {540, 960};
    const double share = DisplayShare;
    const double aspect = static_cast<double>(aspectWidth) / static_cast<double>(aspectHeight);
    // Height leads: a usable area of 1920x1080 at 9:16 gives 918 high and 516 wide, well within
    // the width limit of 1632.
    double height = std::floor(usableHeight * share);
    double width = std::round(height * aspect);
    // A display narrower than the game's aspect: the width decides.
    if (width > std::floor(usableWidth * share)) {
        // A usable area of 400x1080 at 9:16 allows 340 of width, not 516, so the height drops to
        // 604.
        width = std::floor(usableWidth * share);
        height = std::round(width / aspect);
    }
    // The minimums apply to each side on its own, so a tiny display can lose the exact aspect.
    return {std::max(static_cast<int>(width), 90), std::max(static_cast<int>(height), 160)};
}

std::unique_ptr<WindowHost> WindowHost::Create(Runtime& runtime, const WindowSettings& settings, std::string& error,
                                               const AudioSettings& audio) {
    WindowSettings fitted = settings;
    // Held across the backend's creation: the display is asked for its size before the window opens.
    const bool video = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // One missing side is enough to replace both, so a lone width or height from the settings is
    // not kept.
    if (fitted.width <= 0 || fitted.height <= 0) {
        SDL_Rect usable{};
        // A zero area makes FitToDisplay return its default size.
        if (!video || SDL_GetDisplayUsableBounds(0, &usable) != 0) usable = SDL_Rect{0, 0, 0, 0};
        const WindowSize size = FitToDisplay(usable.w, usable.h, fitted.aspectWidth, fitted.aspectHeight);
        fitted.width = size.width;
        fitted.height = size.height;
    }
    std::unique_ptr<SdlBackend> backend = SdlBackend::Create(fitted, error);
    // SDL counts the starts of a subsystem, so this gives back only the reference taken above. It
    // comes before the null check so that a failed creation releases it too.
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!backend) return nullptr;
    // The constructor is private, which rules out std::make_unique.
    std::unique_ptr<WindowHost> host(new WindowHost(runtime, std::move(backend)));
    // The window shows the game's background at once, not whatever it holds while the game boots.
    host->_backend->Present();
    Log::Info("Window: " + std::to_string(fitted.width) + "x" + std::to_string(fitted.height) + ", renderer '" +
              host->_backend->RendererName() + "'" +
              (host->_backend->VsyncActive() ? " with vsync" : ", frames capped"));
    Application::SetUrlOpener([](const std::string& url) {
        if (SDL_OpenURL(url.c_str()) == 0)
            Log::Info("Opened " + url + " in the system's browser");
        else
            Log::Warning("Cannot open " + url + " in a browser (" + SDL_GetError() + ")");
    });
    AudioSystem::Get().Open(audio);  // silent, with a warning, without a device
    return host;
}

WindowHost::WindowHost(Runtime& runtime, std::unique_ptr<SdlBackend> backend)
    : _runtime(runtime), _backend(std::move(backend)) {
    // The screen and the input need a valid game area before the first event or draw.
    ApplyLayout();
    // The consumer captures this object, so the destructor has to remove it. Colour and screen
    // size are read at each draw and so follow later changes.
    _runtime.GetService<UiSystem>().SetDrawListConsumer([this](const DrawList& list) {
        _backend->SetClearColor(RenderSettings::Current().BackgroundColor());
        _backend->Render(list, Screen::Width(), Screen::Height());
    });
}

WindowHost::~WindowHost() {
    // The services are touched only while this runtime is current and not being torn down.
    if (Runtime::TryCurrent() == &_runtime && !_runtime.IsTearingDown()) {
        _runtime.GetService<UiSystem>().SetDrawListConsumer(nullptr);
        Application::SetUrlOpener(nullptr);
    }
}

void WindowHost::ApplyLayout() {
    // Has to come first: the game area and window size read below are its results.
    _backend->UpdateLayout();
    const Letterbox& box = _backend->GameArea();
    _input.SetMapping(_backend->WindowWidth(), _backend->WindowHeight(), box);
    Screen::SetResolution(box.width, box.height);
    float ddpi = 0.0f;
    // SDL reports dots per window unit, so a high-density output scales it: 96 dpi with 1080
    // output pixels across a 540 wide window gives 192. When SDL has no answer the previous dpi
    // stays.
    if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f && _backend->WindowWidth() > 0)
        _runtime.ScreenData().dpi =
            ddpi * static_cast<float>(box.outputWidth) / static_cast<float>(_backend->WindowWidth());
}

void WindowHost::HandleWindowEvent(const SDL_WindowEvent& e) {
    if (e.windowID != _backend->WindowId()) return;
    switch (e.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            ApplyLayout();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            // A window with the focus is on the screen, whichever of its events came first.
            SetHidden(false);
            _runtime.NotifyApplicationFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The release may go to another window. The cancels are queued here and reach the game
            // in the flush that ends PollEvents.
            _input.CancelAll();
            _runtime.NotifyApplicationFocus(false);
            break;
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            SetHidden(true);
            break;
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
            SetHidden(false);
            break;
        default:
            break;
    }
}

void WindowHost::SetHidden(bool hidden) {
    _hidden = hidden;
    UpdatePause();
}

void WindowHost::UpdatePause() {
    // Two independent reasons: a window that is hidden and in the background stays paused until
    // both have ended.
    const bool paused = _hidden || _inBackground;
    // Several SDL events can report the same change, so the runtime is told only when its state
    // differs.
    if (paused != _runtime.ApplicationData().isPaused) _runtime.NotifyApplicationPause(paused);
}

void WindowHost::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Input gets each event first; what it declines is looked at as a window or application
        // event.
        if (_input.Handle(e)) continue;
        switch (e.type) {
            case SDL_QUIT:
                Application::Quit();
                break;
            case SDL_WINDOWEVENT:
                HandleWindowEvent(e.window);
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                _inBackground = true;
                UpdatePause();
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                _inBackground = false;
                UpdatePause();
                break;
            default:
                break;
        }
    }
    // Flushed once the queue is empty and before the step, so the input phase of this same frame
    // handles it all.
    _input.Flush();
}

void WindowHost::RunFrame() {
    const double delta = _pacer.BeginFrame();
    // BeginFrame has just completed the previous frame's timings; the first frame has none to
    // record.
    if (_pacer.HasLast()) FrameStats::Get().Record(_pacer.Last());
    PollEvents();
    _runtime.Step(delta);
    // Taken before presenting, so that waiting for vsync is not counted as work.
    _pacer.EndWork();
    // A paused game drew nothing new.
    if (!_runtime.ApplicationData().isPaused) _backend->Present();
    const int target = Application::TargetFrameRate();
    // Read after the step, so a rate the game sets during a frame already applies to that frame's
    // wait.
    _pacer.SetTargetFrameRate(target > 0 ? target : 60);
    _pacer.WaitForNextFrame();
}

int WindowHost::RunUntilQuit(int maxFrames) {
    int frames = 0;
    // Quitting is checked between frames, so the frame that asks for it still finishes. A limit of
    // 0 runs none.
    while ((maxFrames < 0 || frames < maxFrames) && !Application::IsQuitRequested()) {
        RunFrame();
        ++frames;
    }
    return frames;
}

}  // namespace Engine
