/*
 * Loads the scene named in the project settings, after checking that the managers exist, the name
 * is not blank and the catalogue lists it as a scene. Each failed check is logged and gives false
 * before any load begins.
 */
#include "framework/services/StartupSceneLoader.h"

#include <algorithm>
#include <cctype>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Log.h"
#include "framework/core/Context.h"
#include "framework/core/ProjectSettings.h"
#include "framework/core/SceneManager.h"

namespace BrelFramework::Fw {

// An empty text counts as blank, because all_of is true for an empty range. The unsigned char
// parameter matters: isspace is undefined for negative values.
bool StartupSceneLoader::IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

bool StartupSceneLoader::IsKnownScene(const std::string& name) {
    const Engine::CatalogEntry* entry = Engine::AssetSystem::Current().Catalog().Find(name);
    // A name that belongs to another kind of asset is refused as well.
    return entry && entry->kind == Engine::AssetKind::Scene;
}

Engine::Task<bool> StartupSceneLoader::LoadAsync(Context* context) {
    SceneManager* scenes = context ? context->GetSceneManager() : nullptr;
    auto settings = ProjectSettings::Instance();
    if (!scenes || !settings) {
        Engine::Log::Error("The start-up scene cannot load: no scene manager or no project settings");
        co_return false;
    }
    // Copied, so the name stays valid in the coroutine while the load is awaited.
    const std::string name = settings->startupScene;
    if (IsBlank(name)) {
        Engine::Log::Warning("No start-up scene is set in the project settings; the splash stays on screen");
        co_return false;
    }
    if (!IsKnownScene(name)) {
        Engine::Log::Error("The start-up scene '" + name +
                           "' is not in the asset catalogue; the splash stays on screen");
        co_return false;
    }
    Engine::Task<bool> load = scenes->LoadScene(name);
    const bool loaded = co_await load;
    co_return loaded;
}

}  // namespace BrelFramework::Fw
