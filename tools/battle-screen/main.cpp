// battle-screen [--headless] [--frames N] [--screenshot FILE.png] [--assets DIR]
// Shows the battle screen with the area's background scrolling once, the belt running and a knight with its HP
// gauge at the player's anchor.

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
#include "engine/host/WindowHost.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/SpriteAssets.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/BattleScreenPreview.h"
#include "game/battle/HpGaugeView.h"
#include "game/battle/MainCanvas.h"
#include "game/battle/MainCanvasAssets.h"

namespace {

constexpr const char* kPreviewScene = "BattleScreenPreview";

void BuildPreviewScene(Engine::Scene&) {
    Engine::EventSystem::SetCurrent(Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>());
    Engine::AssetSystem::Current().InstantiateAsync(MainCanvasAssets::MainCanvasKey).WaitForCompletion();
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    int frames = -1;
    std::string screenshot;
    std::string assets = VESSIN_ASSETS_DIR;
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
        } else {
            std::fputs("usage: battle-screen [--headless] [--frames N] [--screenshot FILE.png] [--assets DIR]\n",
                       stderr);
            return 2;
        }
    }

    std::unique_ptr<Engine::WindowHost> window;
    Engine::Runtime runtime;
    if (!headless) {
        std::string error;
        window = Engine::WindowHost::Create(runtime, Engine::WindowSettings{}, error);
        if (!window) {
            Engine::Log::Error("Cannot open the window: " + error + " (battle-screen --headless runs without one)");
            return 1;
        }
        if (!screenshot.empty()) window->Backend().SetKeepLastFrame(true);
    }
    Engine::HeadlessBackend headlessBackend;
    if (headless) {
        Engine::Screen::SetResolution(540, 960);
        headlessBackend.SetKeepLastFrame(true);
        runtime.GetService<Engine::UiSystem>().SetDrawListConsumer([&](const Engine::DrawList& list) {
            headlessBackend.Render(list, Engine::Screen::Width(), Engine::Screen::Height());
        });
    }

    Engine::AssetSystem& assetSystem = Engine::AssetSystem::Current();
    assetSystem.Catalog().SetRoot(assets);
    Engine::RegisterSpriteAssetType(assetSystem.Catalog());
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
    std::unique_ptr<Engine::HeadlessHost> host;
    if (!window) host = std::make_unique<Engine::HeadlessHost>(runtime);
    const auto step = [&](int n) {
        for (int i = 0; i < n; ++i) window ? window->RunFrame() : host->RunFrame();
    };
    step(1);
    canvas->GetBattleBgView()->ChangeBg(1);
    HpGaugeView* gauge = BattleScreenPreview::Populate(*canvas);
    step(1);
    if (gauge) {
        gauge->SetGauge(70, 0.7f, true);
        gauge->SetShield(5);
    }
    canvas->GetBattleBgView()->StartScroll();
    if (window && !screenshot.empty() && frames < 0) frames = 120;
    if (window) {
        window->RunUntilQuit(frames);
    } else {
        step(frames < 0 ? 120 : frames);
    }

    if (screenshot.empty()) return 0;
    Engine::RenderBackend& backend = window ? static_cast<Engine::RenderBackend&>(window->Backend())
                                            : static_cast<Engine::RenderBackend&>(headlessBackend);
    if (!backend.SaveScreenshot(screenshot)) return 1;
    Engine::Log::Info("Screenshot written to " + screenshot);
    return 0;
}
