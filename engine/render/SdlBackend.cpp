/*
 * Opens a window with an SDL renderer and shows draw lists in it, fitted to a fixed aspect. Create
 * builds the parts in order, video, window, renderer, drawer, then layout, and the destructor
 * undoes them in reverse. Render draws into the back buffer and Present shows it, with
 * _drawnSincePresent telling Present whether anything was drawn in between. Drawing uses the game
 * area that UpdateLayout last worked out, so a resize must reach UpdateLayout before the next
 * frame.
 */
#include "engine/render/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/SdlDrawListRenderer.h"

namespace Engine {

std::unique_ptr<SdlBackend> SdlBackend::Create(const WindowSettings& settings, std::string& error) {
    // The constructor is private, so std::make_unique cannot reach it. From here on an early
    // return runs the destructor, which releases just the parts made so far.
    std::unique_ptr<SdlBackend> backend(new SdlBackend());
    backend->_settings = settings;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL cannot start its video: ") + SDL_GetError();
        return nullptr;
    }
    // Set only after a successful start, so the destructor never quits a subsystem this object did
    // not start.
    backend->_videoStarted = true;
    // Touches arrive as touches; mouse events SDL makes up from them are dropped by the input layer, and the mouse
    // must not come back as touches.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    const int w = settings.width > 0 ? settings.width : 540;
    const int h = settings.height > 0 ? settings.height : 960;
    backend->_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
    if (!backend->_window) {
        error = std::string("SDL cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetWindowMinimumSize(backend->_window, 90, 160);
    const Uint32 vsync = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (!settings.software)
        backend->_renderer = SDL_CreateRenderer(backend->_window, -1, SDL_RENDERER_ACCELERATED | vsync);
    // Reached with no renderer either because software was asked for or because the accelerated
    // one failed; only the second is worth a warning.
    if (!backend->_renderer) {
        if (!settings.software)
            Log::Warning(std::string("No accelerated renderer (") + SDL_GetError() + "): drawing in software");
        backend->_renderer = SDL_CreateRenderer(backend->_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!backend->_renderer) {
        error = std::string("SDL cannot make a renderer: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info{};
    // The flags tell what the renderer really does, not what was asked: the software fallback is
    // created without vsync.
    if (SDL_GetRendererInfo(backend->_renderer, &info) == 0) {
        backend->_rendererName = info.name ? info.name : "";
        backend->_vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    }
    backend->_drawer = std::make_unique<SdlDrawListRenderer>(backend->_renderer);
    backend->UpdateLayout();
    return backend;
}

SdlBackend::~SdlBackend() {
    _drawer.reset();  // its textures belong to the renderer
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_window) SDL_DestroyWindow(_window);
    if (_videoStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        // The last one out lets SDL drop its global state too (its desktop-bus connection among it).
        if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
    }
}

uint32_t SdlBackend::WindowId() const {
    return _window ? SDL_GetWindowID(_window) : 0;
}

void SdlBackend::UpdateLayout() {
    SDL_GetWindowSize(_window, &_windowWidth, &_windowHeight);
    int outW = 0;
    int outH = 0;
    // The output is measured in pixels and may exceed the window size; if it cannot be read, one
    // pixel per window unit is assumed.
    if (SDL_GetRendererOutputSize(_renderer, &outW, &outH) != 0) {
        outW = _windowWidth;
        outH = _windowHeight;
    }
    _box = Letterbox::Fit(outW, outH, _settings.aspectWidth, _settings.aspectHeight);
}

void SdlBackend::Render(const DrawList& list, int width, int height) {
    Keep(list, width, height);
    _drawer->Draw(list, _box, ClearColor(), _settings.barColor);
    _drawnSincePresent = true;
}

void SdlBackend::Present() {
    // SDL leaves the back buffer undefined after a present, so without a new frame an empty one is
    // drawn rather than stale pixels shown.
    if (!_drawnSincePresent) _drawer->Draw(DrawList{}, _box, ClearColor(), _settings.barColor);
    SDL_RenderPresent(_renderer);
    _drawnSincePresent = false;
}

int SdlBackend::LastDrawCalls() const {
    return _drawer ? _drawer->LastFrameStats().drawCalls : 0;
}

double SdlBackend::LastOverdraw() const {
    // For example, 777600 filled pixels over a 540 x 960 area (518400) give 1.5.
    const double area = static_cast<double>(_box.width) * static_cast<double>(_box.height);
    return _drawer && area > 0 ? _drawer->LastFrameStats().filledPixels / area : 0.0;
}

bool SdlBackend::SaveScreenshot(const std::string& path) {
    const auto& frame = LastFrame();
    if (!frame) {
        Log::Error("Screenshot: no frame was kept to write to '" + path + "'");
        return false;
    }
    // Drawn afresh because the read below must come before a present; the next Present then shows
    // this same picture.
    _drawer->Draw(frame->list, _box, ClearColor(), _settings.barColor);
    _drawnSincePresent = true;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, _box.outputWidth, _box.outputHeight, 24, SDL_PIXELFORMAT_RGB24);
    if (!surface) {
        Log::Error(std::string("Screenshot: no surface: ") + SDL_GetError());
        return false;
    }
    // Rows are written by the surface's pitch, which can exceed width * 3 through padding.
    bool ok = SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGB24, surface->pixels, surface->pitch) == 0;
    if (!ok) Log::Error(std::string("Screenshot: cannot read the window back: ") + SDL_GetError());
    if (ok) {
        ok = IMG_SavePNG(surface, path.c_str()) == 0;
        if (!ok) Log::Error("Screenshot: cannot write '" + path + "': " + IMG_GetError());
    }
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace Engine
