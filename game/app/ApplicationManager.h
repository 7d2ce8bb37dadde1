#pragma once

#include <memory>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/core/ManagerBase.h"

class MasterManager;
class SoundManager;
class EventLogManager;
class AdsManager;
class GameRemoteConfig;
class FadeController;
class LoadingScreenView;

namespace BrelFramework::Fw {
class SceneManager;
class MediationManager;
}  // namespace BrelFramework::Fw

// The game's own manager: runs the game's start-up, holds the game-wide services, and moves the player between
// scenes behind a fade, an input mask and a loading screen.
class ApplicationManager : public BrelFramework::Fw::ManagerBase {
public:
    ApplicationManager();
    // A copy (of the manager's object template) keeps the scene references and holds no services yet.
    ApplicationManager(const ApplicationManager& other);
    ~ApplicationManager() override;

    std::vector<std::type_index> GetInstanceTypes() override { return TypesOf<ApplicationManager>(); }
    void Initialize(BrelFramework::Fw::Context* context) override;
    void OnDestroy() override;
    // A hidden app may be killed without another frame: what is being saved gets to disk first.
    void OnApplicationPause(bool paused) override;

    // None while no instance exists (or it was destroyed).
    static ApplicationManager* Instance();
    // An instance exists and its start-up reached the loaded master data.
    static bool IsInitialized();

    ::MasterManager* MasterManager() const { return _masterManager.get(); }
    ::SoundManager* SoundManager() const;
    // None until the start-up has created them.
    static ::EventLogManager* EventLogManager();
    static ::AdsManager* AdsManager();
    static ::GameRemoteConfig* RemoteConfig();
    // True once the ads SDK answered and the ads were configured from the remote values.
    bool IsAdsConfigured() const { return _adsConfigured; }

    // Mask on, fade in, the target removed when loaded (so the current scene reloads), unused assets released,
    // then the scene manager's load. The arriving scene lifts the loading screen, the fade and the mask.
    Engine::Task<void> LoadScene(std::string sceneName);
    Engine::Task<void> LoadedScene();
    void SetLoadingScreen(bool show);
    void SetProcessingMask(bool show);

    // Scene references of the manager's template.
    Engine::Ref<FadeController> _fadeController;
    Engine::Ref<Engine::Transform> _safeAreaInCanvas;
    Engine::Ref<Engine::GameObject> _processingMask;
    Engine::Ref<LoadingScreenView> _loadingScreenView;

    // A failed start-up leaves its message here (and IsInitialized false).
    const std::string& StartupError() const { return _startupError; }

private:
    static Engine::Task<void> StartupAsync(ApplicationManager* self, BrelFramework::Fw::Context* context,
                                           Engine::CancellationToken destroyed);
    void ShowStartupError(BrelFramework::Fw::Context* context);
    static Engine::Task<void> LoadSceneAsync(ApplicationManager* self, std::string sceneName,
                                             Engine::CancellationToken destroyed);

    std::unique_ptr<::MasterManager> _masterManager;
    Engine::Ref<BrelFramework::Fw::SceneManager> _sceneManager;
    Engine::Ref<::SoundManager> _soundManager;
    Engine::Ref<BrelFramework::Fw::MediationManager> _mediationManager;
    bool _isInitialized = false;
    bool _adsConfigured = false;
    std::string _startupError;
};
