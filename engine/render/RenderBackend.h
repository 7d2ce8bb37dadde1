#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/DrawList.h"

namespace Engine {

// What draws the engine's frames. The host hands it each frame's draw list in FramePhase::Render, in drawing
// order, with positions in screen pixels of the game area (Screen::Width x Screen::Height).
class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual const char* Name() const = 0;

    // One frame: `width` x `height` is the game area the list was laid out for.
    virtual void Render(const DrawList& list, int width, int height) = 0;
    // Writes the frame rendered last to a PNG (see SetKeepLastFrame); false, with an error logged, when it cannot.
    virtual bool SaveScreenshot(const std::string& path) = 0;

    // What the game area shows under everything: the night background until the game's screens cover it.
    Color ClearColor() const { return _clearColor; }
    void SetClearColor(Color color) { _clearColor = color; }
    // Keeps a copy of each frame's list so that SaveScreenshot can draw it again later.
    void SetKeepLastFrame(bool keep) {
        _keepLastFrame = keep;
        if (!keep) _lastFrame.reset();
    }
    bool KeepsLastFrame() const { return _keepLastFrame; }

protected:
    struct KeptFrame {
        DrawList list;
        int width = 0;
        int height = 0;
    };
    void Keep(const DrawList& list, int width, int height) {
        if (!_keepLastFrame) return;
        // A finished KeptFrame: clang rejects emplace() of a nested type with member initialisers in its class.
        if (!_lastFrame) _lastFrame.emplace(KeptFrame{});
        // Assigned over the last copy, whose buffers are large enough once frames settle.
        _lastFrame->list = list;
        _lastFrame->width = width;
        _lastFrame->height = height;
    }
    const std::optional<KeptFrame>& LastFrame() const { return _lastFrame; }

private:
    Color _clearColor = Color::FromHex(0x1B2240);
    bool _keepLastFrame = false;
    std::optional<KeptFrame> _lastFrame;
};

}  // namespace Engine
