#include "app/GameBoot.h"

#include "app/BootErrorScreen.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "framework/core/Context.h"
#include "framework/services/FrameworkAssets.h"
#include "game/app/GameAppAssets.h"

namespace App {

bool BootGame(bool inWindow) {
    Engine::AssetSystem& assetSystem = Engine::AssetSystem::Current();
    Engine::Scene* boot =
        assetSystem.LoadSceneAsync(BrelFramework::Fw::FrameworkAssets::BootScene, true).WaitForCompletion();
    if (boot) assetSystem.MarkPersistent(boot);
    if (BrelFramework::Fw::Context::Instance()) {
        GameAppAssets::CreatePersistentObjects();
        return true;
    }
    const std::string& error = BrelFramework::Fw::Context::BootError();
    Engine::Log::Error("The game could not start: " + error);
    if (inWindow) {
        ShowBootError(error, [boot] {
            // The failed boot scene goes, and the boot runs again from its start.
            if (boot) Engine::AssetSystem::Current().UnloadSceneAsync(boot);
            BootGame(true);
        });
    }
    return false;
}

}  // namespace App
