/*
 * Runs the game's start-up as one coroutine and scene changes as another. Start-up readies the
 * asset system, loads the master tables while the remote configuration initialises, publishes the
 * services through ApplicationServices and configures the ads last. Both coroutines are static,
 * take the manager as a raw pointer and pass on a token tied to its destruction. Scene loads use
 * the scene manager that start-up took from the context, so a load that finds none throws.
 */
#include "game/app/ApplicationManager.h"

#include <exception>
#include <stdexcept>

#include "engine/assets/AssetSystem.h"
#include "engine/async/Async.h"
#include "engine/async/DestroyToken.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "framework/core/Context.h"
#include "framework/core/ErrorScreen.h"
#include "framework/core/PrefsStore.h"
#include "framework/core/SceneManager.h"
#include "framework/services/FrameworkAssets.h"
#include "framework/services/MediationManager.h"
#include "game/master/MasterManager.h"
#include "game/services/AdsManager.h"
#include "game/services/ApplicationServices.h"
#include "game/services/EventLogManager.h"
#include "game/services/FadeController.h"
#include "game/services/GameRemoteConfig.h"
#include "game/services/LoadingScreenView.h"
#include "game/services/SoundManager.h"

namespace {
// The one registered manager, held as a Ref and not owned here. Being a function-local static, it
// is constructed on first use.
Engine::Ref<ApplicationManager>& Single() {
    static Engine::Ref<ApplicationManager> instance;
    return instance;
}
}  // namespace

ApplicationManager::ApplicationManager() = default;
// Written by hand because the unique_ptr member rules out a generated copy. A new reference that
// the template sets has to be added to this list, or copies come up without it; members left out
// take their header defaults.
ApplicationManager::ApplicationManager(const ApplicationManager& other)
    : ManagerBase(other),
      _fadeController(other._fadeController),
      _safeAreaInCanvas(other._safeAreaInCanvas),
      _processingMask(other._processingMask),
      _loadingScreenView(other._loadingScreenView) {}
// Defined here because the header only forward-declares MasterManager, and unique_ptr needs the
// complete type to delete it.
ApplicationManager::~ApplicationManager() = default;

ApplicationManager* ApplicationManager::Instance() {
    return Single().Get();
}

::SoundManager* ApplicationManager::SoundManager() const {
    return _soundManager.Get();
}

::EventLogManager* ApplicationManager::EventLogManager() {
    return ApplicationServices::EventLog();
}
::AdsManager* ApplicationManager::AdsManager() {
    return ApplicationServices::Ads();
}
::GameRemoteConfig* ApplicationManager::RemoteConfig() {
    return ApplicationServices::RemoteConfig();
}

bool ApplicationManager::IsInitialized() {
    ApplicationManager* app = Instance();
    return app && app->_isInitialized;
}

void ApplicationManager::Initialize(BrelFramework::Fw::Context* context) {
    // Nothing awaits this task, so the coroutine itself has to report its failures, which it does
    // through the error screen.
    StartupAsync(this, context, Engine::GetCancellationTokenOnDestroy(this)).Forget();
}

void ApplicationManager::OnDestroy() {
    // Only the registered manager clears the slot; if a newer one has already replaced it,
    // destroying the old one must not unregister the new one.
    if (Single().Get() == this) Single().Reset();
}

Engine::Task<void> ApplicationManager::StartupAsync(ApplicationManager* self, BrelFramework::Fw::Context* context,
                                                    Engine::CancellationToken destroyed) {
    // Registered before the first await, so Instance() already answers while the rest of the
    // start-up is pending.
    Single() = self;
    // The query captures nothing and looks the manager up on each call, so it yields null rather
    // than a dangling pointer once the manager is gone.
    ApplicationServices::SetSoundsQuery([] {
        ApplicationManager* app = Instance();
        return app ? app->SoundManager() : nullptr;
    });
    Engine::Application::SetTargetFrameRate(60);
    try {
        Engine::OperationHandle init = Engine::AssetSystem::Current().InitializeAsync();
        Engine::Task<void> initialized = init.ToTask(destroyed);
        co_await initialized;

        self->_masterManager = std::make_unique<::MasterManager>();
        Engine::Task<void> masters = self->_masterManager->LoadAllAsync(destroyed);
        // Started without waiting, so the tables load while the services below are set up. The
        // co_await further down collects the result, including a failure.
        masters.Start();

        if (context) {
            self->_sceneManager = context->GetSceneManager();
            self->_soundManager = context->GetManager<::SoundManager>();
            self->_mediationManager = context->GetMediationManager();
        }
        BrelFramework::Fw::MediationManager* mediation = self->_mediationManager.Get();
        auto eventLog = std::make_shared<::EventLogManager>(mediation);
        auto ads = std::make_shared<::AdsManager>(mediation);
        auto remote = std::make_shared<::GameRemoteConfig>();
        ApplicationServices::SetInitializedQuery([] { return ApplicationManager::IsInitialized(); });
        ApplicationServices::SetEventLog(eventLog);
        ApplicationServices::SetAds(ads);
        ApplicationServices::SetRemoteConfig(remote);
        Engine::Task<void> remoteReady = remote->InitializeAsync(destroyed);
        co_await remoteReady;
        eventLog->LogLogin();

        // The initialised flag may only turn true after this await, since IsInitialized() promises
        // loaded master data.
        co_await masters;
        self->_isInitialized = true;
        Engine::Log::Info("The game's start-up is complete");

        ::AdsManager* adsManager = ads.get();
        // The raw pointer in the predicate stays valid because the local shared_ptr lives in the
        // coroutine frame across the wait.
        co_await Engine::Async::WaitUntil([adsManager] { return adsManager->IsReady(); }, destroyed);
        // One remote value serves as both limits, and both are set before the first ads are
        // requested.
        const int limit = remote->GetAdLoadRetryLimit();
        ads->SetLoadRetryLimit(limit);
        ads->SetFatalErrorLimit(limit);
        ads->CreateBanner(true);
        ads->LoadRewardedAd();
        ads->LoadInterstitialAd();
        self->_adsConfigured = true;
    } catch (const Engine::OperationCanceledException&) {
        // Cancellation comes from the manager's destruction, so self is not touched here and no
        // error screen is shown.
        throw;
    } catch (const std::exception& e) {
        self->_startupError = e.what();
        Engine::Log::Error(std::string("The game's start-up failed: ") + e.what(), self);
        self->ShowStartupError(context);
    }
}

void ApplicationManager::ShowStartupError(BrelFramework::Fw::Context* context) {
    // Rather than a frozen fade: say what went wrong and let the player try again.
    Engine::Ref<ApplicationManager> self = this;
    // The screen can outlast the manager, so the retry holds a Ref and does nothing if the manager
    // is gone. Otherwise it clears the message, drops the old tables and runs the whole start-up
    // again.
    BrelFramework::Fw::ErrorScreen::Show("The game could not start", _startupError, [self, context] {
        ApplicationManager* app = self.Get();
        if (!app) return;
        app->_startupError.clear();
        app->_masterManager.reset();
        StartupAsync(app, context, Engine::GetCancellationTokenOnDestroy(app)).Forget();
    });
}

Engine::Task<void> ApplicationManager::LoadScene(std::string sceneName) {
    return LoadSceneAsync(this, std::move(sceneName), Engine::GetCancellationTokenOnDestroy(this));
}

void ApplicationManager::OnApplicationPause(bool paused) {
    if (paused) BrelFramework::Fw::PrefsStore::FlushSaves();
}

// The name is taken by value because the coroutine still reads it after several suspensions, when
// the caller's string may be gone.
Engine::Task<void> ApplicationManager::LoadSceneAsync(ApplicationManager* self, std::string sceneName,
                                                      Engine::CancellationToken destroyed) {
    // The boot starts over from what is on disk.
    if (sceneName == BrelFramework::Fw::FrameworkAssets::BootScene) BrelFramework::Fw::PrefsStore::FlushSaves();
    // The mask goes on before the fade so that input is already blocked while the fade runs.
    self->SetProcessingMask(true);
    if (FadeController* fade = self->_fadeController.Get()) {
        Engine::Task<void> fadeIn = fade->FadeIn(destroyed);
        co_await fadeIn;
    }
    BrelFramework::Fw::SceneManager* scenes = self->_sceneManager.Get();
    if (!scenes) throw std::runtime_error("No scene manager to load '" + sceneName + "' with");
    co_await scenes->RemoveScene(sceneName);
    co_await Engine::Async::NextFrame(destroyed);
    // Unloading sits between the removal and the load, so assets that only the removed scene used
    // can go before the new scene's come in.
    Engine::Task<void> unload = Engine::AssetSystem::Current().UnloadUnusedAssetsAsync().ToTask(destroyed);
    co_await unload;
    co_await Engine::Async::NextFrame(destroyed);
    co_await scenes->LoadScene(sceneName);
}

// Only fades out; the mask and the loading screen need their own calls. Without a fade controller
// it returns a finished task, so callers can await it either way.
Engine::Task<void> ApplicationManager::LoadedScene() {
    FadeController* fade = _fadeController.Get();
    if (!fade) return Engine::Async::CompletedTask();
    return fade->FadeOut(Engine::GetCancellationTokenOnDestroy(this));
}

void ApplicationManager::SetLoadingScreen(bool show) {
    if (LoadingScreenView* view = _loadingScreenView.Get()) {
        if (show)
            view->Show();
        else
            view->Hide();
    }
}

void ApplicationManager::SetProcessingMask(bool show) {
    if (Engine::GameObject* mask = _processingMask.Get()) mask->SetActive(show);
}
