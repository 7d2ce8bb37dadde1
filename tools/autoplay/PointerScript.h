#pragma once

#include <deque>

#include "engine/core/Vector2.h"
#include "engine/ui/PointerInput.h"

namespace Engine {
class Transform;
}

namespace Autoplay {

// What a finger does, one event a frame at most: taps and drags queued ahead and played out frame by frame
// through the engine's pointer stream, as the host would hand them over.
class PointerScript {
public:
    // Press, then release two frames later.
    void Tap(Engine::Vector2 at);
    // Press, hold past the long press's lift, slide over in `steps` frames, pause and release.
    void Drag(Engine::Vector2 from, Engine::Vector2 to, int holdFrames = 12, int steps = 20);
    // Injects what is due this frame; true while anything is left to play.
    bool Play();
    bool Busy() const { return !_steps.empty(); }

    // Where `target`'s middle shows on the screen, through its outermost canvas.
    static Engine::Vector2 ScreenPoint(const Engine::Transform* target);
    // True when the event system's top-most target at `at` is `target` or lies under it: a tap there reaches it.
    // It raycasts the whole screen: dear where many targets are looked at.
    static bool Reaches(const Engine::Transform* target, Engine::Vector2 at);
    // False when a mask above `target` cuts `at` off, so that no tap there can reach it (a card scrolled out of
    // its list). Cheap: it looks only up the target's parents; true says only that Reaches may hold.
    static bool InsideClips(const Engine::Transform* target, Engine::Vector2 at);

private:
    struct Step {
        int waitFrames;
        Engine::PointerAction action;
        Engine::Vector2 at;
    };
    std::deque<Step> _steps;
};

}  // namespace Autoplay
