#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/render/Camera.h"

namespace Engine {

// One pointer's state, handed to every handler of its events. Positions are screen pixels (origin bottom-left).
// A handler may set `pointerDrag` to hand the running gesture to another object: the event system sends the
// following drag and end-drag events there.
struct PointerEventData {
    int pointerId = 0;
    Vector2 position{};
    Vector2 delta{};
    Vector2 pressPosition{};

    Ref<GameObject> pointerCurrentRaycast;  // top-most raycast target under the pointer now
    Ref<GameObject> rawPointerPress;        // top-most raycast target at the press
    Ref<GameObject> pointerPress;           // the object that took the press (or will take the click)
    Ref<GameObject> pointerClick;           // the click handler found at the press
    Ref<GameObject> pointerDrag;            // the object that receives drag events
    Ref<Camera> pressEventCamera;           // camera of the canvas hit at the press (none for an overlay)
    Ref<Camera> enterEventCamera;           // camera of the canvas under the pointer now

    bool pressed = false;
    bool dragging = false;
    bool eligibleForClick = false;
    // Widgets that follow the pointer at once (a slider) turn it off in their potential-drag handler.
    bool useDragThreshold = true;
    int clickCount = 0;
    double pressTime = 0.0;  // unscaled seconds
    double clickTime = 0.0;

    // Unscaled seconds since the press, or 0 when not pressed.
    float HeldSeconds() const;
};

}  // namespace Engine
