/*
 * Gathers SDL events into a pending list of pointer events and a count of back presses, and passes
 * both on when flushed. Handle converts each point with the mapping in force at that moment, so
 * SetMapping has to run before the first event and after every resize. The finger list ties SDL's
 * finger ids to small pointer ids from the press to the release or cancel. Flush empties what was
 * gathered, so nothing is delivered twice.
 */
#include "engine/host/SdlInput.h"

#include <SDL_touch.h>

#include <algorithm>

#include "engine/host/HostEvents.h"

namespace Engine {

void SdlInput::SetMapping(int windowWidth, int windowHeight, const Letterbox& box) {
    // Sizes below 1 become 1, so the conversion is never handed an empty window.
    _windowWidth = windowWidth > 0 ? windowWidth : 1;
    _windowHeight = windowHeight > 0 ? windowHeight : 1;
    _box = box;
}

int SdlInput::FingerPointer(int64_t fingerId) const {
    for (const Finger& f : _fingers)
        if (f.fingerId == fingerId) return f.pointerId;
    return -1;
}

void SdlInput::Add(PointerAction action, int pointerId, Vector2 gamePoint) {
    // Only the newest entry may be overwritten. Moves of pointer 0, pointer 1, pointer 0 stay
    // three events, and a move after a Down is appended, which keeps the order of events between
    // pointers.
    if (action == PointerAction::Move && !_pending.empty()) {
        PointerInputEvent& last = _pending.back();
        if (last.action == PointerAction::Move && last.pointerId == pointerId) {
            last.position = gamePoint;
            return;
        }
    }
    _pending.push_back({action, pointerId, gamePoint});
}

bool SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            // Mouse coordinates name a pixel; its centre is the point.
            _mousePoint = WindowToGame({static_cast<float>(e.motion.x) + 0.5f, static_cast<float>(e.motion.y) + 0.5f});
            Add(PointerAction::Move, PointerInput::kMouse, _mousePoint);
            return true;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;
            if (e.button.button != SDL_BUTTON_LEFT) return true;
            _mousePoint = WindowToGame({static_cast<float>(e.button.x) + 0.5f, static_cast<float>(e.button.y) + 0.5f});
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Remembered so that CancelAll knows whether the mouse has a press to end.
            _mouseDown = down;
            Add(down ? PointerAction::Down : PointerAction::Up, PointerInput::kMouse, _mousePoint);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return true;
            // Touch points are fractions of the window.
            const Vector2 p = WindowToGame(
                {e.tfinger.x * static_cast<float>(_windowWidth), e.tfinger.y * static_cast<float>(_windowHeight)});
            const int64_t fingerId = static_cast<int64_t>(e.tfinger.fingerId);
            int id = FingerPointer(fingerId);
            if (e.type == SDL_FINGERDOWN) {
                // A second down for a finger already listed keeps its pointer id.
                if (id < 0) {
                    id = 0;
                    // Counts up to the first id no finger holds: with 0 and 2 in use, the new
                    // finger gets 1.
                    while (std::any_of(_fingers.begin(), _fingers.end(),
                                       [&](const Finger& f) { return f.pointerId == id; }))
                        ++id;
                    _fingers.push_back({fingerId, id, p});
                }
                Add(PointerAction::Down, id, p);
            } else if (id >= 0) {
                // Sent before the finger is erased below, while its id is still reserved. Motion
                // or release of an unlisted finger, such as one cancelled while still touching, is
                // swallowed.
                Add(e.type == SDL_FINGERUP ? PointerAction::Up : PointerAction::Move, id, p);
                if (e.type == SDL_FINGERUP) {
                    _fingers.erase(std::remove_if(_fingers.begin(), _fingers.end(),
                                                  [&](const Finger& f) { return f.fingerId == fingerId; }),
                                   _fingers.end());
                } else {
                    // Keeps the latest point, because CancelAll has no event to take one from.
                    for (Finger& f : _fingers)
                        if (f.fingerId == fingerId) f.point = p;
                }
            }
            return true;
        }
        case SDL_KEYDOWN:
            if (e.key.repeat == 0 && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)) {
                ++_backPresses;
                return true;
            }
            // Other keys, and the repeats of a held back key, are left to the caller.
            return false;
        default:
            return false;
    }
}

void SdlInput::CancelAll() {
    if (_mouseDown) Add(PointerAction::Cancel, PointerInput::kMouse, _mousePoint);
    _mouseDown = false;
    // The cancels join the pending list behind earlier events and go out with the next take or
    // flush. Once the list is cleared, a finger still on the glass stays silent until it presses
    // again.
    for (const Finger& f : _fingers) Add(PointerAction::Cancel, f.pointerId, f.point);
    _fingers.clear();
}

std::vector<PointerInputEvent> SdlInput::TakePointerEvents() {
    std::vector<PointerInputEvent> out;
    // Swapping leaves _pending empty before the caller handles the first event.
    out.swap(_pending);
    return out;
}

int SdlInput::TakeBackPresses() {
    const int n = _backPresses;
    _backPresses = 0;
    return n;
}

void SdlInput::Flush() {
    for (const PointerInputEvent& e : TakePointerEvents()) PointerInput::Inject(e.action, e.pointerId, e.position);
    HostEvents& events = HostEvents::Get();
    // Presses are only queued here; HostEvents raises them in the runtime's input phase.
    for (int n = TakeBackPresses(); n > 0; --n) events.QueueBackPress();
}

}  // namespace Engine
