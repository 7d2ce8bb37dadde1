/*
 * Forwards to the UiSystem's layout pass at once; a null root does nothing.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/Runtime.h"
#include "engine/ui/UiSystem.h"

namespace Engine {

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* root) {
    if (root) Runtime::Current().GetService<UiSystem>().RunLayout(root);
}

}  // namespace Engine
