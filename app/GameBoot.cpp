#include "app/GameBoot.h"

#include "app/BootErrorScreen.h"
#include "engine/assets/AssetSystem.h"
#include "engine/async/Async.h"
#include "engine/async/Task.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "framework/core/Context.h"
#include "framework/services/FrameworkAssets.h"
#include "game/app/GameAppAssets.h"

namespace App {

namespace {

Engine::Task<void> BootAgainAsync(Engine::Scene* failed) {
    // Once the failed boot scene (with the error screen and its event system) is gone, so that the new boot
    // makes its own.
    co_await Engine::Async::NextFrame();
    if (failed) {
        Engine::Task<void> unloaded = Engine::AssetSystem::Current().UnloadSceneAsync(failed).ToTask();
        co_await unloaded;
    }
    BootGame(true);
}

}  // namespace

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
    if (inWindow) ShowBootError(error, [boot] { BootAgainAsync(boot).Forget(); });
    return false;
}

}  // namespace App
