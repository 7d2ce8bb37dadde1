#pragma once

#include <string>

#include "engine/async/Task.h"

namespace BrelFramework::Fw {

class Context;

// How a splash scene moves on to the start-up scene of the project settings.
class StartupSceneLoader {
public:
    // LoadScene of the start-up scene. The scene manager removes every scene before it adds the new one, so a
    // blank name, or one the asset catalogue has no scene for, is logged and loads nothing instead: the splash
    // stays on screen. False then, and when the scene was loaded already.
    static Engine::Task<bool> LoadAsync(Context* context);
    // A scene of that name is in the asset catalogue.
    static bool IsKnownScene(const std::string& name);
    static bool IsBlank(const std::string& text);
};

}  // namespace BrelFramework::Fw
