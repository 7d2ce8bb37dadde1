/*
 * Static front to the current Runtime's UiSystem that keeps no state of its own: injected events
 * join the system's queue, and both queries are answered by it.
 */
#include "engine/ui/PointerInput.h"

#include "engine/core/Runtime.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

void PointerInput::Inject(PointerAction action, int pointerId, Vector2 screenPosition) {
    Runtime::Current().GetService<UiSystem>().QueuePointer({action, pointerId, screenPosition});
}

Vector2 PointerInput::LastPosition() {
    return Runtime::Current().GetService<UiSystem>().LastPointerPosition();
}

bool PointerInput::IsPressed(int pointerId) {
    return Runtime::Current().GetService<UiSystem>().IsPressed(pointerId);
}

}  // namespace Engine
