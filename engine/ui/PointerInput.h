#pragma once

#include "engine/core/Vector2.h"

namespace Engine {

enum class PointerAction { Down, Move, Up, Cancel };

struct PointerInputEvent {
    PointerAction action = PointerAction::Move;
    int pointerId = 0;
    Vector2 position{};  // screen pixels, origin bottom-left
};

// The one pointer stream (mouse and touches) from the host to the event system. Events queue up and are
// dispatched in order at the start of the next frame (FramePhase::Input); a Cancel ends a press without a click.
class PointerInput {
public:
    static constexpr int kMouse = -1;

    static void Inject(PointerAction action, int pointerId, Vector2 screenPosition);
    // The last position any pointer reported (the last touch on a touch screen).
    static Vector2 LastPosition();
    static bool IsPressed(int pointerId);
};

}  // namespace Engine
