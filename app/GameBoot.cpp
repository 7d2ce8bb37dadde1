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

void ShowFailedBoot(Engine::Scene* boot) {
    const std::string& error = BrelFramework::Fw::Context::BootError();
    Engine::Log::Error("The game could not start: " + error);
    ShowBootError(error, [boot] { BootAgainAsync(boot).Forget(); });
}

// The boot goes on once the player has answered the context's question.
Engine::Task<void> AfterStartAnewAsync(Engine::Scene* boot) {
    auto answered = Engine::Async::WaitUntil([] {
        return BrelFramework::Fw::Context::Instance() != nullptr || !BrelFramework::Fw::Context::IsAwaitingStartAnew();
    });
    co_await answered;
    if (BrelFramework::Fw::Context::Instance())
        GameAppAssets::CreatePersistentObjects();
    else
        ShowFailedBoot(boot);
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
    if (BrelFramework::Fw::Context::IsAwaitingStartAnew()) {
        // Without a window nobody can answer: the run ends, and the progress stays as it is.
        if (!inWindow) {
            Engine::Log::Error("The game could not start: " + BrelFramework::Fw::Context::BootError());
            return false;
        }
        AfterStartAnewAsync(boot).Forget();
        return true;
    }
    if (inWindow)
        ShowFailedBoot(boot);
    else
        Engine::Log::Error("The game could not start: " + BrelFramework::Fw::Context::BootError());
    return false;
}

}  // namespace App
