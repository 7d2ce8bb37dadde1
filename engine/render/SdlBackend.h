#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Letterbox.h"
#include "engine/render/RenderBackend.h"

struct SDL_Renderer;
struct SDL_Window;

namespace Engine {

class SdlDrawListRenderer;

struct WindowSettings {
    std::string title = "Vessin";
    // Window coordinates; the drawable may have more pixels on a high-density screen. 0 (either): the window
    // host fits the window to the display.
    int width = 540;
    int height = 960;
    // The game keeps this aspect inside the window, with bars where the window's differs.
    int aspectWidth = 1080;
    int aspectHeight = 1920;
    // The bars beside the game area: the game's night background, so they read as part of it.
    Color barColor = Color::FromHex(0x1B2240);
    bool vsync = true;
    // Skip the accelerated renderer.
    bool software = false;
};

// A resizable SDL window with an SDL_Renderer (accelerated where available, software otherwise). Each frame is
// drawn into the letterboxed game area of the window's drawable pixels; Present shows it.
class SdlBackend : public RenderBackend {
public:
    // Null, with `error` set, when no window or renderer can be made.
    static std::unique_ptr<SdlBackend> Create(const WindowSettings& settings, std::string& error);
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    const char* Name() const override { return "SDL"; }
    void Render(const DrawList& list, int width, int height) override;
    // Draws the kept frame again and reads the window's pixels back (bars included).
    bool SaveScreenshot(const std::string& path) override;
    // Shows the frame drawn since the last Present (an empty one when the engine drew none).
    void Present();

    // Re-reads the window's and the drawable's sizes (after a resize) and fits the game area again.
    void UpdateLayout();
    const Letterbox& GameArea() const { return _box; }
    int WindowWidth() const { return _windowWidth; }
    int WindowHeight() const { return _windowHeight; }
    uint32_t WindowId() const;
    // The renderer's name ("opengl", "software", ...) and whether presents wait for the display.
    const std::string& RendererName() const { return _rendererName; }
    bool VsyncActive() const { return _vsync; }
    // Draw calls of the last frame drawn.
    int LastDrawCalls() const;
    // Overdraw of the last frame drawn: the pixels its quads covered over the game area's (0 before any frame).
    double LastOverdraw() const;

private:
    SdlBackend() = default;

    SDL_Window* _window = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlDrawListRenderer> _drawer;
    WindowSettings _settings;
    Letterbox _box;
    int _windowWidth = 1;
    int _windowHeight = 1;
    std::string _rendererName;
    bool _vsync = false;
    bool _drawnSincePresent = false;
    bool _videoStarted = false;
};

}  // namespace Engine
