#pragma once

#include "engine/render/RenderBackend.h"

namespace Engine {

// Draws nothing. Asked for a screenshot, it rasterises the last kept frame with SDL's software renderer on a
// surface of the game area's size, so tests and reviewers see a frame without any display.
class HeadlessBackend : public RenderBackend {
public:
    const char* Name() const override { return "headless"; }
    void Render(const DrawList& list, int width, int height) override { Keep(list, width, height); }
    bool SaveScreenshot(const std::string& path) override;

    // Rasterises one list into a PNG of `width` x `height` game pixels.
    static bool WritePng(const DrawList& list, int width, int height, Color clearColor, const std::string& path);
};

}  // namespace Engine
