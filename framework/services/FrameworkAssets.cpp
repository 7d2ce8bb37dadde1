/*
 * Enters the boot scene and the manager templates in the asset catalog as builder callbacks, not
 * as finished objects. Register pairs the keys from the header with these builders; most of them
 * only call ManagerTemplate, while the audio one also attaches a mixer. It ends by passing the
 * same catalog on to BootPresentationAssets, so one call to Register covers those screens too.
 */
#include "framework/services/FrameworkAssets.h"

#include <memory>

#include "engine/assets/AssetCatalog.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "framework/core/Context.h"
#include "framework/core/SceneManager.h"
#include "framework/core/SimpleAudioManager.h"
#include "framework/services/BootPresentationAssets.h"
#include "framework/services/FirebaseApp.h"
#include "framework/services/GameAnalyticsRemoteConfig.h"
#include "framework/services/GameSystemScene.h"
#include "framework/services/MediationManager.h"
#include "framework/services/NetworkManager.h"
#include "framework/services/PerformanceMonitor.h"
#include "framework/services/RemoteConfig.h"

namespace BrelFramework::Fw {

namespace {
// Manager has to be a component that can be added without arguments. The object's name is separate
// from its catalog key: "NetworkManager" is the object, "Managers/NetworkManager" the key.
template <class Manager>
Engine::GameObject* ManagerTemplate(const char* name) {
    Engine::GameObject* go = Engine::GameObject::CreateTemplate(name);
    go->AddComponent<Manager>();
    return go;
}

// The framework's mixer: music and effects under the master group, whose volume is exposed.
std::shared_ptr<Engine::AudioMixer> FrameworkMixer() {
    // Group and parameter names come from AudioManagerBase, so this mixer and any code using those
    // constants agree on the spelling.
    auto mixer = std::make_shared<Engine::AudioMixer>("FrameworkMixer", AudioManagerBase::MasterGroupName);
    mixer->AddGroup(AudioManagerBase::BgmGroupName);
    mixer->AddGroup(AudioManagerBase::SeGroupName);
    mixer->ExposeVolume(AudioManagerBase::MasterVolumeParameter, mixer->MasterGroup());
    return mixer;
}
}  // namespace

void FrameworkAssets::Register(Engine::AssetCatalog& catalog) {
    // The scene argument is left unnamed because nothing here uses it: the objects are made
    // through GameObject::Create, which is not given a scene.
    catalog.AddScene(BootScene, [](Engine::Scene&) {
        // The camera keeps the screen drawn while no scene of the game is loaded.
        Engine::GameObject* camera = Engine::GameObject::Create("BootCamera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Engine::Camera>();
        Engine::GameObject::Create("Context")->AddComponent<Context>();
        Engine::GameObject::Create("GameSystemScene")->AddComponent<GameSystemScene>();
    });
    catalog.AddTemplate(SceneManagerKey, [] { return ManagerTemplate<SceneManager>("SceneManager"); });
    catalog.AddTemplate(AudioManagerKey, [] {
        Engine::GameObject* go = ManagerTemplate<SimpleAudioManager>("SimpleAudioManager");
        // The mixer is attached before the template is handed back, and a fresh one is made on
        // each run of this builder.
        go->GetComponent<SimpleAudioManager>()->SetMixer(FrameworkMixer());
        return go;
    });
    catalog.AddTemplate(PerformanceMonitorKey,
                        [] { return ManagerTemplate<PerformanceMonitor>("PerformanceMonitor"); });
    catalog.AddTemplate(NetworkManagerKey, [] { return ManagerTemplate<NetworkManager>("NetworkManager"); });
    catalog.AddTemplate(FirebaseAppKey, [] { return ManagerTemplate<FirebaseApp>("FirebaseApp"); });
    catalog.AddTemplate(MediationManagerKey, [] { return ManagerTemplate<MediationManager>("MediationManager"); });
    catalog.AddTemplate(RemoteConfigKey, [] { return ManagerTemplate<RemoteConfig>("RemoteConfig"); });
    catalog.AddTemplate(GameAnalyticsRemoteConfigKey,
                        [] { return ManagerTemplate<GameAnalyticsRemoteConfig>("GameAnalyticsRemoteConfig"); });

    // The logo splash, the user agreement and the settings screen.
    BootPresentationAssets::Register(catalog);
}

}  // namespace BrelFramework::Fw
