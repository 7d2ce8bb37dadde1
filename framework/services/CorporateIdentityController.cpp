/*
 * Links the end of the logo to the rest of the start-up. Start launches StartAsync, which waits
 * for the context and gives the logo player its volume and end callback. That callback starts
 * MoveOnAsync, which may add the agreement scene and wait until it is gone, and then loads the
 * start-up scene.
 */
#include "framework/services/CorporateIdentityController.h"

#include "engine/async/Async.h"
#include "engine/async/DestroyToken.h"
#include "engine/core/Log.h"
#include "framework/core/AudioManagerBase.h"
#include "framework/core/Context.h"
#include "framework/core/SceneManager.h"
#include "framework/services/StartupSceneLoader.h"
#include "framework/services/UserAgreementController.h"

namespace BrelFramework::Fw {

void CorporateIdentityController::Start() {
    StartAsync(this, Engine::GetCancellationTokenOnDestroy(this)).Forget();
}

Engine::Task<void> CorporateIdentityController::StartAsync(Engine::Ref<CorporateIdentityController> self,
                                                           Engine::CancellationToken destroyed) {
    Context* context = co_await Context::GetContextAsync();
    // The component may have been destroyed during the wait for the context, so it is looked up
    // again through its reference before its members are used.
    CorporateIdentityController* controller = self.Get();
    if (!controller || destroyed.IsCancellationRequested()) co_return;
    controller->_context = context;
    Tamsk::CorporateIdentity::CIPlayer* player = controller->_ciPlayer.Get();
    if (!player) {
        Engine::Log::Error("The logo scene has no logo player", controller);
        co_return;
    }
    AudioManagerBase* audio = context->GetManager<AudioManagerBase>();
    if (!audio) Engine::Log::Warning("No audio manager: the logo's jingle plays at full volume", controller);
    const float volume = audio ? audio->MasterVolume() : 1.0f;
    Engine::Ref<Context> contextRef = context;
    std::string agreementScene = controller->_userAgreementScene;
    // Captures copies and not the controller, so the callback never reaches into a component that
    // may be gone by then.
    player->Setup(volume, [contextRef, agreementScene, destroyed] {
        MoveOnAsync(contextRef, agreementScene, destroyed).Forget();
    });
}

Engine::Task<void> CorporateIdentityController::MoveOnAsync(Engine::Ref<Context> context, std::string agreementScene,
                                                            Engine::CancellationToken destroyed) {
    SceneManager* scenes = context ? context->GetSceneManager() : nullptr;
    if (scenes && !StartupSceneLoader::IsBlank(agreementScene) && !UserAgreementController::IsAgreed()) {
        // An unknown scene name is logged and the start-up carries on, so a wrong setting does not
        // leave the player stuck on the logo.
        if (!StartupSceneLoader::IsKnownScene(agreementScene)) {
            Engine::Log::Error("The user agreement scene '" + agreementScene + "' is not in the asset catalogue");
        } else {
            Engine::Task<bool> add = scenes->AddScene(agreementScene, true);
            const bool added = co_await add;
            // Without this check, a failed add would still go through the wait for a scene that
            // was never opened.
            if (added) {
                // The agreement closes its own scene once agreed; the logo scene waits under it until then.
                Engine::Ref<SceneManager> manager = scenes;
                // Points at this coroutine's own parameter, which lives in its frame and so
                // outlasts the wait below.
                const std::string* name = &agreementScene;
                auto closed = Engine::Async::WaitUntil(
                    [manager, name] {
                        const SceneManager* m = manager.Get();
                        // A scene manager that has gone also ends the wait, since there is nothing
                        // left to ask.
                        return !m || !m->IsLoaded(*name);
                    },
                    destroyed);
                co_await closed;
            }
        }
    }
    // The agreement step falls through to here when it is not needed, when its scene cannot be
    // added and when that scene has closed.
    Engine::Task<bool> load = StartupSceneLoader::LoadAsync(context.Get());
    co_await load;
}

}  // namespace BrelFramework::Fw
