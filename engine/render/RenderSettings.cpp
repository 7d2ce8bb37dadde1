/*
 * Copies the active scene's environment when UpdateEnvironment is called, so later changes to the
 * scene stay unseen until the next call.
 */
#include "engine/render/RenderSettings.h"

#include "engine/render/Material.h"

namespace Engine {

RenderSettings& RenderSettings::Current() {
    return Runtime::Current().GetService<RenderSettings>();
}

bool RenderSettings::UpdateEnvironment() {
    const Scene* active = Runtime::Current().ActiveScene();
    if (!active) return false;
    _environment = active->Environment();
    ++_updates;
    return true;
}

}  // namespace Engine
