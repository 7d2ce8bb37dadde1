#pragma once

#include <memory>

#include "engine/render/RenderBackend.h"
#include "engine/render/SdlDrawListRenderer.h"

struct SDL_Surface;

namespace Engine {

// Draws nothing unless told to rasterise. Asked for a screenshot, it rasterises the last kept frame with SDL's
// software renderer on a surface of the game area's size, so tests and reviewers see a frame without any display.
class HeadlessBackend : public RenderBackend {
public:
    HeadlessBackend();
    ~HeadlessBackend() override;
    HeadlessBackend(const HeadlessBackend&) = delete;
    HeadlessBackend& operator=(const HeadlessBackend&) = delete;

    const char* Name() const override { return "headless"; }
    void Render(const DrawList& list, int width, int height) override;
    bool SaveScreenshot(const std::string& path) override;

    // Draws every frame with SDL's software renderer on an off-screen surface, as a window would (benchmarks).
    void SetRasterise(bool on);
    // The figures of the last rasterised frame.
    SdlDrawListRenderer::FrameStats LastFrameStats() const;
    // The last rasterised frame, or null.
    const SDL_Surface* Surface() const { return _surface; }

    // Rasterises one list into a PNG of `width` x `height` game pixels.
    static bool WritePng(const DrawList& list, int width, int height, Color clearColor, const std::string& path);

private:
    void Release();

    bool _rasterise = false;
    SDL_Surface* _surface = nullptr;
    SDL_Renderer* _renderer = nullptr;
    std::unique_ptr<SdlDrawListRenderer> _drawer;
};

}  // namespace Engine
