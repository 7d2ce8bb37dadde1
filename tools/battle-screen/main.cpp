// battle-screen [--headless] [--frames N] [--screenshot FILE.png] [--assets DIR] [--speed 1.0|1.5] [--wave N]
//               [--popup speedup|gameover|defeat|settings]
// Shows the battle screen with the area's background scrolling once, the belt running and a knight with its HP
// gauge at the player's anchor, the speed toggle and the wave gauge (of a three-wave stage) in the HUD, and one
// popup over it when asked.

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "engine/assets/AssetSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessHost.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/LifetimeScope.h"
#include "engine/host/WindowHost.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/SpriteAssets.h"
#include "engine/text/Localization.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/app/BossChallengeKeyModel.h"
#include "game/app/SaveDataService.h"
#include "game/battle/BattleScreenPreview.h"
#include "game/battle/MainCanvas.h"
#include "game/battle/MainCanvasAssets.h"
#include "game/battle_menus/BattleMenusAssets.h"
#include "game/battle_menus/BattleProgressModel.h"
#include "game/battle_menus/BattleSpeedModel.h"
#include "game/battle_menus/BattleSpeedPopupModel.h"
#include "game/battle_menus/BattleSpeedView.h"
#include "game/battle_menus/GameOverModel.h"
#include "game/battle_shared/BattlePlayTimeCounter.h"
#include "game/battle_shared/HpGaugeView.h"
#include "game/cards/ConfigAssets.h"
#include "game/cards/ConfigModel.h"
#include "game/services/PlayTimeCounter.h"
#include "tools/common/PreviewDisplay.h"

namespace {

// The name under which main registers the scene and then loads it; the two calls have to agree.
constexpr const char* kPreviewScene = "BattleScreenPreview";

// The models the battle menus' widgets take from the battle scene's scope (and the game's root scope).
class PreviewScope : public Engine::LifetimeScope {
protected:
    // Singletons matter here: main resolves the same objects that the widgets hold, so setting a
    // model in main changes what the screen shows. The last three are made on the spot and handed
    // over as instances instead of being built by the container.
    void Configure(Engine::ContainerBuilder& builder) override {
        builder.Register<BattleProgressModel>(Engine::Lifetime::Singleton);
        builder.Register<BattleSpeedModel>(Engine::Lifetime::Singleton);
        builder.Register<BattleSpeedPopupModel>(Engine::Lifetime::Singleton);
        builder.Register<GameOverModel>(Engine::Lifetime::Singleton);
        builder.Register<ConfigModel>(Engine::Lifetime::Singleton);
        // The game's root scope holds the keys; the HUD's boss challenge button reads them.
        builder.Register<BossChallengeKeyModel>(Engine::Lifetime::Singleton);
        builder.RegisterInstance(std::make_shared<SaveDataService>());
        builder.RegisterInstance(std::make_shared<PlayTimeCounter>());
        builder.RegisterInstance(std::make_shared<BattlePlayTimeCounter>());
    }
};

// The scope is created before the canvas and the popups, so it is already there when their widgets
// need its models. Loading the scene runs this function, so everything it builds by key must be
// registered in the catalog first.
void BuildPreviewScene(Engine::Scene&) {
    Engine::GameObject::Create("PreviewScope")->AddComponent<PreviewScope>();
    Engine::EventSystem::SetCurrent(Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>());
    // Waits on the spot, because the lines below need the finished object and a scene builder has
    // no later step in which to pick it up.
    Engine::GameObject* screen =
        Engine::AssetSystem::Current().InstantiateAsync(MainCanvasAssets::MainCanvasKey).WaitForCompletion();
    MainCanvas* canvas = screen ? screen->GetComponentInChildren<MainCanvas>(true) : nullptr;
    // Leaves a scene without a canvas. The load itself can still succeed then, so main looks for
    // the canvas again and reports the error.
    if (!canvas) return;
    BattleMenusAssets::PlaceInMainCanvas(*canvas);
    // The popups go on the canvas's popup layer, or directly under the canvas when it has none.
    Engine::Transform* layer = canvas->PopupLayer() ? canvas->PopupLayer() : canvas->GetTransform();
    BattleMenusAssets::BuildBattleSpeedPopup(layer);
    BattleMenusAssets::BuildGameOver(layer);
    ConfigAssets::BuildConfig(layer);
}

// Finds the scope by the object name that BuildPreviewScene gave it and asks it for a model. The
// result is null while the scope is missing or not built yet, so callers test it and skip their
// step. It is of use only after the scene has loaded.
template <class T>
std::shared_ptr<T> ResolvePreview() {
    Engine::GameObject* object = Engine::GameObject::Find("PreviewScope");
    auto* scope = object ? object->GetComponent<Engine::LifetimeScope>() : nullptr;
    return scope && scope->IsBuilt() ? scope->Resolver()->Resolve<T>() : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    // -1 means that --frames was not given. It has to differ from 0, which is a valid request for
    // no further frames.
    int frames = -1;
    std::string screenshot;
    std::string assets = VESSIN_ASSETS_DIR;
    float speed = 1.0f;
    int wave = 1;
    std::string popup;
    // An option that needs a value matches only when another argument follows. A trailing
    // "--frames" therefore falls through to the usage text and status 2, like an unknown option.
    // The numbers go through atoi and atof, which give 0 for text that is no number.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--headless") {
            headless = true;
        } else if (a == "--frames" && hasValue) {
            frames = std::atoi(argv[++i]);
        } else if (a == "--screenshot" && hasValue) {
            screenshot = argv[++i];
        } else if (a == "--assets" && hasValue) {
            assets = argv[++i];
        } else if (a == "--speed" && hasValue) {
            speed = static_cast<float>(std::atof(argv[++i]));
        } else if (a == "--wave" && hasValue) {
            wave = std::atoi(argv[++i]);
        } else if (a == "--popup" && hasValue) {
            popup = argv[++i];
        } else {
            std::fputs(
                "usage: battle-screen [--headless] [--frames N] [--screenshot FILE.png] [--assets DIR] [--speed "
                "1.0|1.5] [--wave N] [--popup speedup|gameover|defeat|settings]\n",
                stderr);
            return 2;
        }
    }

    // Locals are destroyed in reverse order, so declaring the window before the runtime makes it
    // outlive the runtime, as OpenPreviewDisplay requires.
    std::unique_ptr<Engine::WindowHost> window;
    Engine::Runtime runtime;
    Engine::HeadlessBackend headlessBackend;
    // The window keeps its last frame only when a screenshot is wanted; the headless backend keeps
    // it in any case. The call comes before the scene is built, so a headless screen already has
    // its size of 540 by 960 when the widgets are made.
    if (!Tools::OpenPreviewDisplay(runtime, headless, !screenshot.empty(), "battle-screen", window, headlessBackend))
        return 1;

    // Roots, asset types and keys are all set before the load below, because the scene builder
    // instantiates the canvas by key while it runs.
    Engine::AssetSystem& assetSystem = Engine::AssetSystem::Current();
    assetSystem.Catalog().SetRoot(assets);
    Engine::RegisterSpriteAssetType(assetSystem.Catalog());
    Engine::Localization::Current().SetAssetsRoot(assets);
    MainCanvasAssets::Register(assetSystem.Catalog());
    assetSystem.Catalog().AddScene(kPreviewScene, BuildPreviewScene);
    if (!assetSystem.LoadSceneAsync(kPreviewScene, true).WaitForCompletion()) {
        Engine::Log::Error("The battle screen could not be built");
        return 1;
    }
    MainCanvas* canvas = nullptr;
    if (Engine::GameObject* object = Engine::GameObject::Find("MainCanvas"))
        canvas = object->GetComponent<MainCanvas>();
    if (!canvas) {
        Engine::Log::Error("The battle screen has no main canvas");
        return 1;
    }
    // Exactly one of window and host exists from here on, and step drives whichever it is.
    std::unique_ptr<Engine::HeadlessHost> host;
    if (!window) host = std::make_unique<Engine::HeadlessHost>(runtime);
    const auto step = [&](int n) {
        for (int i = 0; i < n; ++i) window ? window->RunFrame() : host->RunFrame();
    };
    step(1);
    canvas->GetBattleBgView()->ChangeBg(1);
    // May be null, in which case the gauge is left alone. One frame runs between creating the
    // gauge and giving it its values.
    HpGaugeView* gauge = BattleScreenPreview::Populate(*canvas);
    step(1);
    if (gauge) {
        gauge->SetGauge(70, 0.7f, true);
        gauge->SetShield(5);
    }
    canvas->GetBattleBgView()->StartScroll();
    // The model takes an index and the view takes the factor itself. Anything above 1.0 selects
    // index 1: 1.5 gives index 1, while 1.0 gives index 0.
    if (auto model = ResolvePreview<BattleSpeedModel>()) model->SetSpeedIndex(speed > 1.0f ? 1 : 0);
    if (Engine::GameObject* button = Engine::GameObject::Find("BattleSpeedButton"))
        if (auto* view = button->GetComponent<BattleSpeedView>()) view->SetSpeed(speed);
    if (auto model = ResolvePreview<BattleProgressModel>()) {
        // Waves count from 1 on the command line and from 0 in the model: --wave 1 sets 0, and
        // --wave 3 sets 2, the same number as the wave count given here.
        model->SetWaveCount(2);
        model->SetCurrentWave(wave - 1);
    }
    // The popups open through their models, which the widgets share. "gameover" and "defeat" use
    // one model and differ only in the flag, false for the first and true for the second. Another
    // name opens nothing and is no error.
    if (popup == "speedup") {
        if (auto model = ResolvePreview<BattleSpeedPopupModel>()) model->Show();
    } else if (popup == "gameover" || popup == "defeat") {
        if (auto model = ResolvePreview<GameOverModel>()) model->Show(popup == "defeat");
    } else if (popup == "settings") {
        if (auto model = ResolvePreview<ConfigModel>()) model->Show();
    }
    // Gives a windowed screenshot run an end of its own. Otherwise -1 would go to RunUntilQuit,
    // and the picture would have to wait for someone to close the window.
    if (window && !screenshot.empty() && frames < 0) frames = 120;
    if (window) {
        window->RunUntilQuit(frames);
    } else {
        // These frames come on top of the two stepped during the setup, so a headless run without
        // --frames makes 122 in all.
        step(frames < 0 ? 120 : frames);
    }

    if (screenshot.empty()) return 0;
    // The casts are needed because the two backends are different classes, and a conditional
    // expression cannot find their common base by itself.
    Engine::RenderBackend& backend = window ? static_cast<Engine::RenderBackend&>(window->Backend())
                                            : static_cast<Engine::RenderBackend&>(headlessBackend);
    if (!backend.SaveScreenshot(screenshot)) return 1;
    Engine::Log::Info("Screenshot written to " + screenshot);
    return 0;
}
