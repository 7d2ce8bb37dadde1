#include "game/app/GameAppAssets.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetHandle.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/ApplicationManager.h"
#include "game/app/NoNetworkConnectionAssets.h"
#include "game/app/RootLifetimeScope.h"
#include "game/app/StartupSceneView.h"
#include "game/master/MasterManager.h"
#include "game/services/FadeController.h"
#include "game/services/GameServicesAssets.h"
#include "game/services/LoadingScreenView.h"
#include "game/services/RectStretchUtility.h"
#include "game/services/UiBuildUtil.h"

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
    blocker->AddComponent<Engine::Image>()->SetColor(Engine::Color::Clear());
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

Engine::Image* SpriteImage(const char* name, Engine::Transform* parent, const char* key, Engine::Vector2 anchorMin,
                           Engine::Vector2 anchorMax) {
    Engine::GameObject* go = Engine::GameObject::CreateUI(name, parent);
    Engine::RectTransform* rt = go->GetRectTransform();
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetOffsetMin({});
    rt->SetOffsetMax({});
    auto* image = go->AddComponent<Engine::Image>();
    // A missing picture leaves a blank image rather than no scene.
    try {
        image->SetSprite(Engine::AssetSystem::Current().LoadAssetAsync<Engine::Sprite>(key).WaitForCompletion());
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Start-up scene picture missing: ") + e.what());
    }
    image->SetRaycastTarget(false);
    return image;
}

Engine::Text* Caption(const char* name, Engine::Transform* parent, std::string text, float size, Engine::Color color,
                      float yMin, float yMax, bool bold) {
    Engine::GameObject* go = Engine::GameObject::CreateUI(name, parent);
    Engine::RectTransform* rt = go->GetRectTransform();
    rt->SetAnchorMin({0.05f, yMin});
    rt->SetAnchorMax({0.95f, yMax});
    rt->SetOffsetMin({});
    rt->SetOffsetMax({});
    return UiBuildUtil::AddLabel(rt, std::move(text), size, bold, color);
}

// The knight on the meadow, waiting for the battle.
void BuildStartupScene(Engine::Scene&) {
    Engine::GameObject* root = Engine::GameObject::CreateUI("StartupCanvas");
    root->AddComponent<Engine::Canvas>()->SetMode(Engine::Canvas::RenderMode::ScreenSpaceOverlay);
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->SetMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080.0f, 1920.0f});
    Engine::GameObject* back = Engine::GameObject::CreateUI("Night", root->GetTransform());
    RectStretchUtility::StretchToParent(*back->GetRectTransform());
    back->AddComponent<Engine::Image>()->SetColor(Engine::Color::FromHex(0x1B2240));
    // The battle field band of the screen layout: 170..1050 from the top.
    SpriteImage("Field", root->GetTransform(), "Bg/1", {0.0f, 1.0f - 1050.0f / 1920.0f},
                {1.0f, 1.0f - 170.0f / 1920.0f});
    SpriteImage("Knight", root->GetTransform(), "Sprite/Player/Knight", {0.12f, 0.5f}, {0.30f, 0.6f});
    Caption("Title", root->GetTransform(), "Vessin", 64, Engine::Color::FromHex(0xF5C542), 0.30f, 0.38f, true);
    Caption("Ready", root->GetTransform(), "Your knight is ready.", 40, Engine::Color::FromHex(0xF4F1E8), 0.24f, 0.29f,
            false);
    root->AddComponent<StartupSceneView>();
}

}  // namespace

void GameAppAssets::Register(Engine::AssetCatalog& catalog) {
    for (const std::string& address : MasterManager::MasterAddresses()) {
        const std::string table = address.substr(address.find('/') + 1);
        catalog.AddData(address, table, "master/" + table + ".json");
    }
    catalog.AddTemplate(ApplicationManagerKey, ApplicationManagerTemplate);
    NoNetworkConnectionAssets::Register(catalog);
    catalog.AddScene(StartupScene, BuildStartupScene);
}

void GameAppAssets::CreatePersistentObjects() {
    Engine::AssetSystem::Current().InstantiateAsync(NoNetworkConnectionAssets::OverlayKey).WaitForCompletion();
}
