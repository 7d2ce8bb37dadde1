/*
 * Keeps each frame through the base class and, once rasterising is on, also draws it with SDL's
 * software renderer into an off-screen surface that lives from frame to frame. Surface, renderer
 * and drawer are made together in Render when the size changes, and go together in Release. A
 * screenshot never reads that surface: it draws the kept list again on a temporary one, so it
 * works with rasterising off but needs a frame rendered while SetKeepLastFrame was on.
 */
#include "engine/render/HeadlessBackend.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"
#include "engine/render/SdlDrawListRenderer.h"

namespace Engine {

namespace {
// Keeps an off-screen picture to a sane size whatever the screen was set to.
constexpr int kMaxSide = 8192;
}  // namespace

HeadlessBackend::HeadlessBackend() = default;

HeadlessBackend::~HeadlessBackend() {
    Release();
}

// The drawer was built on the renderer and the renderer on the surface, so they go in reverse
// order. The null pointers make a second call harmless.
void HeadlessBackend::Release() {
    _drawer.reset();
    if (_renderer) SDL_DestroyRenderer(_renderer);
    if (_surface) SDL_FreeSurface(_surface);
    _renderer = nullptr;
    _surface = nullptr;
}

void HeadlessBackend::SetRasterise(bool on) {
    // Switching on allocates nothing until the next Render. Switching off frees at once, so
    // Surface() turns null and LastFrameStats() returns default figures.
    _rasterise = on;
    if (!on) Release();
}

SdlDrawListRenderer::FrameStats HeadlessBackend::LastFrameStats() const {
    return _drawer ? _drawer->LastFrameStats() : SdlDrawListRenderer::FrameStats{};
}

void HeadlessBackend::Render(const DrawList& list, int width, int height) {
    // Comes before the size checks, so a frame too large to rasterise still replaces the kept one.
    Keep(list, width, height);
    if (!_rasterise) return;
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) return;
    if (!_surface || _surface->w != width || _surface->h != height) {
        Release();
        _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        _renderer = _surface ? SDL_CreateSoftwareRenderer(_surface) : nullptr;
        if (!_renderer) {
            Log::Error(std::string("Headless: no software renderer: ") + SDL_GetError());
            Release();
            // One failure switches rasterising off, so the error is not logged again every frame;
            // SetRasterise(true) allows another try.
            _rasterise = false;
            return;
        }
        _drawer = std::make_unique<SdlDrawListRenderer>(_renderer);
    }
    _drawer->Draw(list, Letterbox::Whole(width, height), ClearColor());
    // SDL may queue draw commands, so they are flushed before anyone reads the surface's pixels.
    SDL_RenderFlush(_renderer);
}

bool HeadlessBackend::SaveScreenshot(const std::string& path) {
    const auto& frame = LastFrame();
    if (!frame) {
        Log::Error("Screenshot: no frame was kept to write to '" + path + "'");
        return false;
    }
    return WritePng(frame->list, frame->width, frame->height, ClearColor(), path);
}

bool HeadlessBackend::WritePng(const DrawList& list, int width, int height, Color clearColor, const std::string& path) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        Log::Error("Screenshot: a frame of " + std::to_string(width) + " x " + std::to_string(height) +
                   " pixels cannot be written");
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error(std::string("Screenshot: no surface: ") + SDL_GetError());
        return false;
    }
    bool ok = false;
    if (SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface)) {
        {
            // The inner block ends the drawer's life before the renderer it draws with is
            // destroyed.
            SdlDrawListRenderer drawer(renderer);
            drawer.Draw(list, Letterbox::Whole(width, height), clearColor);
        }
        SDL_RenderFlush(renderer);
        SDL_DestroyRenderer(renderer);
        ok = IMG_SavePNG(surface, path.c_str()) == 0;
        if (!ok) Log::Error("Screenshot: cannot write '" + path + "': " + IMG_GetError());
    } else {
        Log::Error(std::string("Screenshot: no software renderer: ") + SDL_GetError());
    }
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace Engine
