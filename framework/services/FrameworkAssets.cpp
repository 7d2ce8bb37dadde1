#include "framework/services/FrameworkAssets.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "framework/core/Context.h"
#include "framework/core/SceneManager.h"
#include "framework/services/GameSystemScene.h"
#include "framework/services/MediationManager.h"

namespace BrelFramework::Fw {

namespace {
template <class Manager>
Engine::GameObject* ManagerTemplate(const char* name) {
    Engine::GameObject* go = Engine::GameObject::CreateTemplate(name);
    go->AddComponent<Manager>();
    return go;
}
}  // namespace

void FrameworkAssets::Register(Engine::AssetCatalog& catalog) {
    catalog.AddScene(BootScene, [](Engine::Scene&) {
        // The camera keeps the screen drawn while no scene of the game is loaded.
        Engine::GameObject* camera = Engine::GameObject::Create("BootCamera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Engine::Camera>();
        Engine::GameObject::Create("Context")->AddComponent<Context>();
        Engine::GameObject::Create("GameSystemScene")->AddComponent<GameSystemScene>();
    });
    catalog.AddTemplate(SceneManagerKey, [] { return ManagerTemplate<SceneManager>("SceneManager"); });
    catalog.AddTemplate(MediationManagerKey, [] { return ManagerTemplate<MediationManager>("MediationManager"); });
}

}  // namespace BrelFramework::Fw
