/*
 * Boots the game from one component: Start launches a guarded coroutine that runs the boot steps
 * and turns a failure into an error screen. The steps run in a fixed order: context, initialise
 * event, bounded wait for mediation, first scene. Both coroutines receive the component as a plain
 * pointer, so the destroy token has to stop them before they touch a component that is gone.
 */
#include "framework/services/GameSystemScene.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/async/Async.h"
#include "engine/async/DestroyToken.h"
#include "engine/async/OperationCanceledException.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/core/Context.h"
#include "framework/core/ErrorScreen.h"
#include "framework/core/ProjectSettings.h"
#include "framework/core/SceneManager.h"
#include "framework/services/MediationManager.h"

namespace BrelFramework::Fw {

namespace {
// An empty string counts as blank too. The character is taken as unsigned because std::isspace is
// undefined for negative values.
bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

void GameSystemScene::Start() {
    RunGuardedAsync(this, Engine::GetCancellationTokenOnDestroy(this)).Forget();
}

Engine::Task<void> GameSystemScene::RunGuardedAsync(GameSystemScene* self, Engine::CancellationToken destroyed) {
    std::string failure;
    try {
        Engine::Task<void> run = RunAsync(self, destroyed);
        co_await run;
    } catch (const Engine::OperationCanceledException&) {
        // Cancellation means the component was destroyed, not that the boot failed, so it passes
        // on without an error screen. This handler has to stay ahead of the general one.
        throw;
    } catch (const std::exception& e) {
        failure = e.what();
    }
    if (failure.empty()) co_return;
    // A boot that cannot load its first scene would leave a blank window: say why instead.
    Engine::Log::Error("The game could not start: " + failure);
    ErrorScreen::Show("The game could not start", failure);
}

Engine::Task<void> GameSystemScene::RunAsync(GameSystemScene* self, Engine::CancellationToken destroyed) {
    Context* context = co_await Context::GetContextAsync();
    // The wait for the context does not take the token, so destruction is checked here before self
    // is used.
    if (destroyed.IsCancellationRequested()) co_return;
    auto settings = ProjectSettings::Instance();
    self->_onInitialize.Invoke();
    // Computed after the initialise handlers have run, so their time does not use up the time-out:
    // at 100 s with a time-out of 10, the wait ends by 110 s.
    const double deadline = Engine::Time::RealtimeSinceStartup() + self->_mediationTimeoutSeconds;
    auto started = Engine::Async::WaitUntil(
        [context, deadline] {
            MediationManager* mediation = context->GetManager<MediationManager>();
            if (!mediation) throw std::runtime_error("The boot needs a MediationManager among the managers");
            return mediation->IsExistsCMPRequest() || !mediation->StartupError().empty() ||
                   Engine::Time::RealtimeSinceStartup() >= deadline;
        },
        destroyed);
    co_await started;
    if (MediationManager* mediation = context->GetManager<MediationManager>();
        mediation && !mediation->IsExistsCMPRequest()) {
        if (!mediation->StartupError().empty())
            Engine::Log::Warning("The mediation start-up failed (" + mediation->StartupError() +
                                 "); the game goes on without ads");
        else
            Engine::Log::Warning(
                fmt::format("The mediation start-up has not finished after {} s; the game goes on "
                            "without ads",
                            self->_mediationTimeoutSeconds));
    }
    if (!settings) co_return;
    // A reference into the settings object; the local shared pointer keeps that string alive while
    // the scene loads.
    const std::string& name = !IsBlank(settings->splashScene) ? settings->splashScene : settings->startupScene;
    // With both names blank the boot ends here and loads no scene.
    if (IsBlank(name)) co_return;
    SceneManager* scenes = context->GetSceneManager();
    if (!scenes) throw std::runtime_error("The boot needs a SceneManager among the managers");
    co_await scenes->LoadScene(name);
}

}  // namespace BrelFramework::Fw
