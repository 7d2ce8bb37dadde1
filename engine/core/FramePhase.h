#pragma once

namespace Engine {

// One frame, in this order:
//   Input         pointer and key events are dispatched
//   fixed steps   0..n steps of Time::FixedDeltaTime() on scaled time; each runs the components' FixedUpdate,
//                 then the FixedStep hooks (2D triggers)
//   Update        pending Starts, then every live component's Update
//   FrameUpdate   continuations of awaiting tasks, every-frame streams
//   Tween         auto-updated tweens
//   Animation     animators and particle systems
//   LateUpdate    every live component's LateUpdate
//   EndOfFrame    end-of-frame continuations
//   Render        the draw list goes to the backend
//   destroys      objects destroyed during the frame are removed; their Refs read as none
// Pending Starts also run before the fixed steps, so Start always precedes a component's first FixedUpdate.
// While the application is paused (the window hidden or minimised) no frame runs at all.
enum class FramePhase { Input, FixedStep, FrameUpdate, Tween, Animation, EndOfFrame, Render, Count };

}  // namespace Engine
