// vessin: boots the engine and runs the game's frame loop.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "app/DataFolder.h"
#include "app/DisplayOptions.h"
#include "app/GameBoot.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessHost.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/host/FramePacer.h"
#include "engine/host/FrameStats.h"
#include "engine/host/HostEvents.h"
#include "engine/host/WindowHost.h"
#include "engine/render/Font.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/SpriteAssets.h"
#include "engine/text/Localization.h"
#include "engine/ui/UiSystem.h"
#include "framework/core/Context.h"
#include "framework/core/PrefsStore.h"
#include "framework/core/ProjectSettings.h"
#include "framework/samples/SampleScenes.h"
#include "framework/services/CanvasAdPresenter.h"
#include "framework/services/FrameworkAssets.h"
#include "framework/services/StartupSceneLoader.h"
#include "game/app/GameAppAssets.h"
#include "game/app/StartupSceneView.h"
#include "game/services/GameServicesAssets.h"

namespace {

struct Options {
    bool headless = false;
    int frames = -1;  // run until quit
    std::string dataDir;
    std::string assetsDir;
    bool seedSet = false;
    unsigned seed = 0;
    std::string screenshot;
    std::string fontDir;
    std::string scene;
};

void PrintUsage() {
    std::puts(
        "usage: vessin [--headless] [--frames N] [--screenshot FILE.png] [--data-dir DIR] [--assets DIR]\n"
        "              [--font-dir DIR] [--seed N] [--scene NAME]\n"
        "  --headless        run without a window (fixed 1/60 s frames)\n"
        "  --frames N        stop after N frames (headless: 600 unless given)\n"
        "  --screenshot FILE write the last frame to a PNG file\n"
        "  --data-dir DIR    where the player's data is kept (default $XDG_DATA_HOME/vessin)\n"
        "  --assets DIR      the game's data folder (default: the one it was built with)\n"
        "  --font-dir DIR    where DejaVuSans.ttf and DejaVuSans-Bold.ttf are (default: Debian's fonts-dejavu-core)\n"
        "  --seed N          seed of the engine's random generator\n"
        "  --scene NAME      start in that scene, without the splash (SampleClear, SampleShop, SampleStageSelect)");
    std::puts(DisplayOptionsUsage());
}

bool ParseInt(const char* text, long min, long max, long& out) {
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (!end || *end != '\0' || v < min || v > max) return false;
    out = v;
    return true;
}

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        long v = 0;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            const char* t = next();
            if (!t || !ParseInt(t, 0, 100000000, v)) return false;
            o.frames = static_cast<int>(v);
        } else if (a == "--data-dir") {
            const char* t = next();
            if (!t) return false;
            o.dataDir = t;
        } else if (a == "--assets") {
            const char* t = next();
            if (!t) return false;
            o.assetsDir = t;
        } else if (a == "--screenshot") {
            const char* t = next();
            if (!t || !*t) return false;
            o.screenshot = t;
        } else if (a == "--font-dir") {
            const char* t = next();
            if (!t || !*t) return false;
            o.fontDir = t;
        } else if (a == "--scene") {
            const char* t = next();
            if (!t || !*t) return false;
            o.scene = t;
        } else if (a == "--seed") {
            const char* t = next();
            if (!t || !ParseInt(t, 0, 0xFFFFFFFFL, v)) return false;
            o.seed = static_cast<unsigned>(v);
            o.seedSet = true;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        PrintUsage();
        return 0;
    }
    DisplayOptions display;
    if (!TakeDisplayOptions(argc, argv, display) || !Parse(argc, argv, options)) {
        PrintUsage();
        return 2;
    }

    if (!options.headless && !Engine::WindowHost::DisplayAvailable()) {
        std::fputs(
            "vessin: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
            "Run it without a window:      vessin --headless [--frames N] [--screenshot out.png]\n"
            "or on a virtual display:      xvfb-run -a vessin\n",
            stderr);
        return 1;
    }

    // The window outlives the runtime, so that SDL shuts down after the audio device closes with the runtime.
    std::unique_ptr<Engine::WindowHost> window;
    Engine::Runtime runtime;
    std::string dataError;
    const std::string dataDir = App::DataFolder::Resolve(options.dataDir, dataError);
    if (dataDir.empty()) {
        std::fprintf(stderr, "vessin: %s\n", dataError.c_str());
        return 1;
    }
    Engine::Application::SetPersistentDataPath(dataDir);
    if (options.seedSet) Engine::Random::InitState(options.seed);
    if (!options.fontDir.empty()) {
        const std::filesystem::path dir(options.fontDir);
        Engine::Font::SetDefaultPaths((dir / "DejaVuSans.ttf").string(), (dir / "DejaVuSans-Bold.ttf").string());
    }

    // The window comes first, so that the boot lays its canvases out for the real screen.
    if (!options.headless) {
        std::string error;
        window = Engine::WindowHost::Create(runtime, WindowSettingsOf(display), error);
        if (!window) {
            Engine::Log::Error("Cannot open the window: " + error + " (vessin --headless runs without one)");
            return 1;
        }
        if (!options.screenshot.empty()) window->Backend().SetKeepLastFrame(true);
        // A player at the window sees the local ads' panel and closes it; headless runs keep the panel-less
        // presenter, which closes each ad once it has played.
        BrelFramework::Fw::CanvasAdPresenter::InstallLocalAds();
    }
    Engine::HeadlessBackend headlessBackend;
    if (options.headless && !options.screenshot.empty()) {
        // Without a screenshot to write nothing is drawn, and no draw list is built.
        headlessBackend.SetKeepLastFrame(true);
        runtime.GetService<Engine::UiSystem>().SetDrawListConsumer([&](const Engine::DrawList& list) {
            headlessBackend.Render(list, Engine::Screen::Width(), Engine::Screen::Height());
        });
    }

    const std::string assets = options.assetsDir.empty() ? std::string(VESSIN_ASSETS_DIR) : options.assetsDir;
    Engine::Application::SetAssetsPath(assets);
    Engine::Localization::Current().SetAssetsRoot(assets);
    Engine::AssetSystem& assetSystem = Engine::AssetSystem::Current();
    assetSystem.Catalog().SetRoot(assets);
    BrelFramework::Fw::FrameworkAssets::Register(assetSystem.Catalog());
    Engine::RegisterSpriteAssetType(assetSystem.Catalog());
    GameServicesAssets::Register(assetSystem.Catalog());
    GameAppAssets::Register(assetSystem.Catalog());
    BrelFramework::Fw::SampleScenes::Register(assetSystem.Catalog());
    if (!options.scene.empty()) {
        // Straight to one scene: no splash, and that scene in place of the start-up scene.
        const auto settings = BrelFramework::Fw::ProjectSettings::Instance();
        if (!settings || !BrelFramework::Fw::StartupSceneLoader::IsKnownScene(options.scene)) {
            Engine::Log::Error("No scene '" + options.scene + "' to start in");
            return 2;
        }
        settings->splashScene.clear();
        settings->startupScene = options.scene;
    }

    const bool booted = App::BootGame(window != nullptr);
    if (!booted && !window) return 1;
    // A scene started by name arrives as the start-up scene does: the loading screen and the mask lift.
    if (booted && !options.scene.empty()) Engine::GameObject::Create("SceneArrival")->AddComponent<StartupSceneView>();

    int frames = 0;
    if (window) {
        frames = window->RunUntilQuit(options.frames);
    } else {
        Engine::HeadlessHost host(runtime);
        Engine::FramePacer pacer;  // measures only: headless frames run as fast as they can
        pacer.SetTargetFrameRate(0);
        const int limit = options.frames < 0 ? 600 : options.frames;
        while (frames < limit && !Engine::Application::IsQuitRequested()) {
            pacer.BeginFrame();
            if (pacer.HasLast()) Engine::FrameStats::Get().Record(pacer.Last());
            host.RunFrame();
            pacer.EndWork();
            ++frames;
        }
    }
    Engine::Log::Info("Ran " + std::to_string(frames) + " frames");

    // A boot that failed and was retried from its error screen counts as booted.
    bool ok = BrelFramework::Fw::Context::Instance() != nullptr;
    if (!window && !BrelFramework::Fw::PrefsStore::SavingProblem().empty()) {
        // A smoke run must not pass while the player's progress would be lost.
        std::fprintf(stderr, "vessin: progress was not kept: %s\n",
                     BrelFramework::Fw::PrefsStore::SavingProblem().c_str());
        ok = false;
    }
    if (!options.screenshot.empty()) {
        Engine::RenderBackend& backend = window ? static_cast<Engine::RenderBackend&>(window->Backend())
                                                : static_cast<Engine::RenderBackend&>(headlessBackend);
        if (backend.SaveScreenshot(options.screenshot))
            Engine::Log::Info("Screenshot written to " + options.screenshot);
        else
            ok = false;
    }
    Engine::HostEvents::Get().NotifyQuitting();
    runtime.GetService<Engine::UiSystem>().SetDrawListConsumer(nullptr);
    return ok ? 0 : 1;
}
