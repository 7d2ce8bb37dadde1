#pragma once

#include <memory>
#include <string>

#include "engine/async/Task.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/core/ManagerRegistry.h"

namespace BrelFramework::Fw {

class SceneManager;
class NetworkManager;
class RemoteConfig;
class MediationManager;
class PerformanceMonitor;
class SimpleAudioManager;

// The framework's root, in the boot scene: when it wakes it opens the prefs store, builds every manager of the
// project settings and then publishes itself as the one instance through which code reaches the managers. When the
// stored progress does not read, it first asks the player to start anew and builds the managers after that.
class Context : public Engine::Component {
public:
    Context() = default;
    Context(const Context&) = delete;

    void Awake() override;
    void OnDestroy() override;

    // The published context, or null (before the boot ended, after a failed boot, after destruction).
    static Context* Instance();
    // Completes at once with the published context, or in the first frame update after it is published.
    static Engine::Task<Context*> GetContextAsync();
    // The message of a boot that failed (or waits for the player, below), empty otherwise.
    static const std::string& BootError();
    // The stored progress did not read: the boot shows why and where it is kept, and goes on only once the player
    // chooses to start anew. Until then nothing is published and nothing is written.
    static bool IsAwaitingStartAnew();

    // The manager stored under T; null when nothing is, when it was destroyed or is no T.
    template <class T>
    T* GetManager() const {
        if (!_registry) return nullptr;
        return dynamic_cast<T*>(_registry->Get(typeid(T)));
    }
    const ManagerRegistry* Registry() const { return _registry.get(); }

    template <class T = SceneManager>
    T* GetSceneManager() const {
        return GetManager<T>();
    }
    template <class T = NetworkManager>
    T* GetNetworkManager() const {
        return GetManager<T>();
    }
    template <class T = RemoteConfig>
    T* GetRemoteConfig() const {
        return GetManager<T>();
    }
    template <class T = MediationManager>
    T* GetMediationManager() const {
        return GetManager<T>();
    }
    template <class T = PerformanceMonitor>
    T* GetPerformanceMonitor() const {
        return GetManager<T>();
    }
    template <class T = SimpleAudioManager>
    T* GetAudioManager() const {
        return GetManager<T>();
    }

private:
    // The boot past the store: the two restored settings, the managers and the publication.
    void BuildAndPublish();
    void AskToStartAnew();
    // Once per run, on top of the start-up screens: the player must know that progress is not kept.
    static void ShowSavingNotice();

    std::unique_ptr<ManagerRegistry> _registry = std::make_unique<ManagerRegistry>();
};

}  // namespace BrelFramework::Fw
