#include "framework/services/GameSystemScene.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/async/Async.h"
#include "engine/async/DestroyToken.h"
#include "engine/core/Log.h"
#include "framework/core/Context.h"
#include "framework/core/ProjectSettings.h"
#include "framework/core/SceneManager.h"
#include "framework/services/MediationManager.h"

namespace BrelFramework::Fw {

namespace {
bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

void GameSystemScene::Start() {
    RunAsync(this, Engine::GetCancellationTokenOnDestroy(this)).Forget();
}

Engine::Task<void> GameSystemScene::RunAsync(GameSystemScene* self, Engine::CancellationToken destroyed) {
    Context* context = co_await Context::GetContextAsync();
    if (destroyed.IsCancellationRequested()) co_return;
    auto settings = ProjectSettings::Instance();
    self->_onInitialize.Invoke();
    co_await Engine::Async::WaitUntil(
        [context] {
            MediationManager* mediation = context->GetManager<MediationManager>();
            if (!mediation) throw std::runtime_error("The boot needs a MediationManager among the managers");
            return mediation->IsExistsCMPRequest();
        },
        destroyed);
    if (!settings) co_return;
    const std::string& name = !IsBlank(settings->splashScene) ? settings->splashScene : settings->startupScene;
    if (IsBlank(name)) co_return;
    SceneManager* scenes = context->GetSceneManager();
    if (!scenes) throw std::runtime_error("The boot needs a SceneManager among the managers");
    co_await scenes->LoadScene(name);
}

}  // namespace BrelFramework::Fw
