/*
 * Registers the addresses of the master tables and the application manager's template, and creates
 * the network overlay. The template gathers the fade, the touch mask, the loading screen and the
 * root scope under one object, so they share the manager's life. Register has to run before
 * CreatePersistentObjects, which instantiates the overlay by its key.
 */
#include "game/app/GameAppAssets.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "game/app/ApplicationManager.h"
#include "game/app/NoNetworkConnectionAssets.h"
#include "game/app/RootLifetimeScope.h"
#include "game/master/MasterManager.h"
#include "game/services/FadeController.h"
#include "game/services/GameServicesAssets.h"
#include "game/services/LoadingScreenView.h"
#include "game/services/RectStretchUtility.h"

namespace {

// Above every screen of the game, below the fade: swallows every touch while a scene change runs.
constexpr int kMaskSortingOrder = 950;

Engine::GameObject* ProcessingMask(Engine::Transform* parent) {
    Engine::GameObject* root = Engine::GameObject::CreateUI("ProcessingMask", parent);
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->SetMode(Engine::Canvas::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(kMaskSortingOrder);
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->SetMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080.0f, 1920.0f});
    Engine::GameObject* blocker = Engine::GameObject::CreateUI("Blocker", root->GetTransform());
    RectStretchUtility::StretchToParent(*blocker->GetRectTransform());
    // The image is there to catch touches; its clear colour keeps it invisible.
    blocker->AddComponent<Engine::Image>()->SetColor(Engine::Color::Clear());
    // Starts switched off, so touches reach the screens until the mask is activated.
    root->SetActive(false);
    return root;
}

Engine::GameObject* ApplicationManagerTemplate() {
    Engine::GameObject* go = Engine::GameObject::CreateTemplate("ApplicationManager");
    auto* manager = go->AddComponent<ApplicationManager>();
    manager->_fadeController = GameServicesAssets::BuildFade(go->GetTransform());
    manager->_processingMask = ProcessingMask(go->GetTransform());
    manager->_loadingScreenView = GameServicesAssets::BuildLoadingScreen(go->GetTransform());
    // The application's root scope lives as long as the manager: the whole run.
    Engine::GameObject::Create("RootLifetimeScope", go->GetTransform())->AddComponent<RootLifetimeScope>();
    return go;
}

}  // namespace

void GameAppAssets::Register(Engine::AssetCatalog& catalog) {
    for (const std::string& address : MasterManager::MasterAddresses()) {
        // Cuts the prefix up to the first slash: an address like a/b gives the table b and the
        // file master/b.json. Without a slash find gives npos, npos + 1 wraps to 0 and the whole
        // address is the table name.
        const std::string table = address.substr(address.find('/') + 1);
        catalog.AddData(address, table, "master/" + table + ".json");
    }
    catalog.AddTemplate(ApplicationManagerKey, ApplicationManagerTemplate);
    NoNetworkConnectionAssets::Register(catalog);
}

void GameAppAssets::CreatePersistentObjects() {
    // Blocks until the instantiation has finished, so the overlay is there when this call returns.
    Engine::AssetSystem::Current().InstantiateAsync(NoNetworkConnectionAssets::OverlayKey).WaitForCompletion();
}
