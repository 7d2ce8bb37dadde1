#pragma once

#include <SDL_events.h>

#include <cstdint>
#include <vector>

#include "engine/render/Letterbox.h"
#include "engine/ui/PointerInput.h"

namespace Engine {

// Turns SDL's mouse, touch and key events into the engine's one pointer stream and the back button. Window
// points are converted here, once, into game pixels of the letterboxed area (origin bottom-left, y up); points
// in the bars fall outside 0..width x 0..height and hit nothing. Mouse events that SDL makes up from touches, and
// touches it makes up from the mouse, are dropped. The mouse is PointerInput::kMouse; each finger takes the lowest
// free id from 0 while it is down.
class SdlInput {
public:
    // The window's size in window coordinates and the game area in drawable pixels.
    void SetMapping(int windowWidth, int windowHeight, const Letterbox& box);
    Vector2 WindowToGame(Vector2 windowPoint) const {
        return _box.WindowToGame(windowPoint, _windowWidth, _windowHeight);
    }

    // True when the event was input this class handles.
    bool Handle(const SDL_Event& event);
    // Ends every press without a click (the window lost focus and may never see the release).
    void CancelAll();

    // What was gathered since the last call, in order; a run of moves of one pointer keeps only its last.
    std::vector<PointerInputEvent> TakePointerEvents();
    int TakeBackPresses();
    // Hands everything gathered to PointerInput and HostEvents.
    void Flush();

    bool MouseDown() const { return _mouseDown; }
    int FingersDown() const { return static_cast<int>(_fingers.size()); }

private:
    void Add(PointerAction action, int pointerId, Vector2 gamePoint);
    int FingerPointer(int64_t fingerId) const;

    int _windowWidth = 1;
    int _windowHeight = 1;
    Letterbox _box;
    std::vector<PointerInputEvent> _pending;
    int _backPresses = 0;
    bool _mouseDown = false;
    Vector2 _mousePoint{};
    struct Finger {
        int64_t fingerId;
        int pointerId;
        Vector2 point;
    };
    std::vector<Finger> _fingers;
};

}  // namespace Engine
