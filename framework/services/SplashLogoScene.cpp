/*
 * Waits for the splash video's loop point and then loads the start-up scene through
 * StartupSceneLoader.
 */
#include "framework/services/SplashLogoScene.h"

#include "engine/core/Log.h"
#include "framework/core/Context.h"
#include "framework/services/StartupSceneLoader.h"

namespace BrelFramework::Fw {

void SplashLogoScene::Start() {
    Engine::VideoPlayer* player = _videoPlayer.Get();
    if (!player) {
        Engine::Log::Error("The splash scene has no video player", this);
        return;
    }
    // The handler captures nothing and starts a static coroutine, so the load does not depend on
    // this component staying alive.
    _loopPointHandler =
        player->AddLoopPointReachedHandler([](Engine::VideoPlayer&) { LoadStartupSceneAsync().Forget(); });
}

void SplashLogoScene::OnDestroy() {
    // 0 stands for no registered handler, as when Start found no player.
    if (Engine::VideoPlayer* player = _videoPlayer.Get(); player && _loopPointHandler != 0)
        player->RemoveLoopPointReachedHandler(_loopPointHandler);
    _loopPointHandler = 0;
}

Engine::Task<void> SplashLogoScene::LoadStartupSceneAsync() {
    Context* context = co_await Context::GetContextAsync();
    Engine::Task<bool> load = StartupSceneLoader::LoadAsync(context);
    // The result is dropped, since LoadAsync logs the reasons it checks for itself.
    co_await load;
}

}  // namespace BrelFramework::Fw
