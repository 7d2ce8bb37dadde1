// vessin: boots the engine and runs the game's frame loop.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "app/BootErrorScreen.h"
#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/DataFolderLock.h"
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
#include "engine/prefs/PrefsKeyCache.h"
#include "engine/render/Font.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/SpriteAssets.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/text/Localization.h"
#include "engine/ui/UiSystem.h"
#include "framework/core/Context.h"
#include "framework/core/ErrorScreen.h"
#include "framework/core/PrefsStore.h"
#include "framework/core/ProjectSettings.h"
#include "framework/samples/SampleScenes.h"
#include "framework/services/CanvasAdPresenter.h"
#include "framework/services/FrameworkAssets.h"
#include "framework/services/StartupSceneLoader.h"
#include "game/app/ApplicationManager.h"
#include "game/app/GameAppAssets.h"
#include "game/app/SaveDataService.h"
#include "game/app/StartupSceneView.h"
#include "game/battle/BattleSceneAssets.h"
#include "game/boss_challenge/BossChallengeSceneAssets.h"
#include "game/services/GameServicesAssets.h"

namespace {

// The asset catalogue names every file of the game; without it no table, sprite or sound can be found.
bool CheckCatalog(Engine::AssetSystem& assets, std::string& error) {
    const std::filesystem::path file = assets.Catalog().Root() / "catalog.json";
    if (!std::filesystem::is_regular_file(file)) {
        error = "The asset catalogue " + file.string() + " is missing";
        return false;
    }
    Engine::OperationHandle init = assets.InitializeAsync();
    try {
        init.WaitForCompletion();
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

// Why the game's own start-up failed, once it has.
std::string GameStartupError() {
    const ApplicationManager* app = ApplicationManager::Instance();
    return app ? app->StartupError() : std::string();
}

}  // namespace

int main(int argc, char** argv) {
    App::CommandLineOptions options;
    std::string usageError;
    if (!App::ParseCommandLine(argc, argv, options, usageError)) {
        std::fprintf(stderr, "vessin: %s\n%s", usageError.c_str(), App::UsageText().c_str());
        return App::kExitUsage;
    }
    if (options.help) {
        std::fputs(App::UsageText().c_str(), stdout);
        return App::kExitOk;
    }
    if (options.verbose) Engine::Log::SetConsoleLevel(Engine::LogLevel::Info);

    if (!options.headless && !Engine::WindowHost::DisplayAvailable()) {
        std::fputs(
            "vessin: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
            "Run it without a window:      vessin --headless [--frames N] [--screenshot out.png]\n"
            "or on a virtual display:      xvfb-run -a vessin\n",
            stderr);
        return App::kExitFailed;
    }

    // A run that ends early (a boot that fails) must wait for the store's key derivation still under way: left
    // running, it meets the crypto library being torn down at exit. First made, so last gone.
    struct KeyDerivationWait {
        ~KeyDerivationWait() { Engine::PrefsKeyCache::Get().Clear(); }
    } keyDerivationWait;
    // The window outlives the runtime, so that SDL shuts down after the audio device closes with the runtime.
    std::unique_ptr<Engine::WindowHost> window;
    Engine::Runtime runtime;
    std::string dataError;
    const std::string dataDir = App::DataFolder::Resolve(options.dataDir, dataError);
    if (dataDir.empty()) {
        std::fprintf(stderr, "vessin: %s\n", dataError.c_str());
        return App::kExitFailed;
    }
    // Before anything of the game reads the folder: a second game on it would race the first one's saves.
    App::DataFolderLock folderLock;
    std::string folderHeld;
    const bool folderFree = folderLock.Acquire(dataDir, folderHeld);
    Engine::Application::SetPersistentDataPath(dataDir);
    const std::string assets = options.assetsDir.empty() ? std::string(VESSIN_ASSETS_DIR) : options.assetsDir;
    Engine::Application::SetAssetsPath(assets);
    // The store's key takes long to derive: it is derived meanwhile, and the boot's Init takes it.
    if (folderFree) BrelFramework::Fw::PrefsStore::Prefetch();
    // Meanwhile the sprites' shared page, which the first scene would decode.
    if (const auto atlas = Engine::SpriteAtlas::BuiltIn()) atlas->HoldSharedPages();
    if (options.seedSet) Engine::Random::InitState(options.seed);
    if (!options.fontDir.empty()) {
        const std::filesystem::path dir(options.fontDir);
        Engine::Font::SetDefaultPaths((dir / "DejaVuSans.ttf").string(), (dir / "DejaVuSans-Bold.ttf").string());
    }

    // The window comes first, so that the boot lays its canvases out for the real screen.
    if (!options.headless) {
        std::string error;
        Engine::WindowSettings settings;
        settings.width = options.windowWidth;
        settings.height = options.windowHeight;
        window = Engine::WindowHost::Create(runtime, settings, error);
        if (!window) {
            Engine::Log::Error("Cannot open the window: " + error + " (vessin --headless runs without one)");
            return App::kExitFailed;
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

    Engine::Localization::Current().SetAssetsRoot(assets);
    Engine::AssetSystem& assetSystem = Engine::AssetSystem::Current();
    assetSystem.Catalog().SetRoot(assets);
    BrelFramework::Fw::FrameworkAssets::Register(assetSystem.Catalog());
    Engine::RegisterSpriteAssetType(assetSystem.Catalog());
    GameServicesAssets::Register(assetSystem.Catalog());
    GameAppAssets::Register(assetSystem.Catalog());
    BattleSceneAssets::Register(assetSystem.Catalog());
    BossChallengeSceneAssets::Register(assetSystem.Catalog());

    BrelFramework::Fw::SampleScenes::Register(assetSystem.Catalog());
    if (!options.scene.empty()) {
        // Straight to one scene: no splash, and that scene in place of the start-up scene.
        const auto settings = BrelFramework::Fw::ProjectSettings::Instance();
        if (!settings || !BrelFramework::Fw::StartupSceneLoader::IsKnownScene(options.scene)) {
            Engine::Log::Error("No scene '" + options.scene + "' to start in");
            return App::kExitUsage;
        }
        settings->splashScene.clear();
        settings->startupScene = options.scene;
    }

    // A stored document that does not read would start a new game: the boot asks the player first.
    BrelFramework::Fw::PrefsStore::SetProgressCheck(&SaveDataService::UnreadableStoredDocument);
    // Saves write off the frame's thread; whichever way this ends, what was asked for is on disk first (before
    // the runtime goes, whose frames tell the outcomes).
    BrelFramework::Fw::PrefsStore::SetBackgroundSaves(true);
    struct SavesFlushed {
        ~SavesFlushed() { BrelFramework::Fw::PrefsStore::SetBackgroundSaves(false); }
    } savesFlushed;

    // What keeps the game from starting at all is said before anything of it runs.
    std::string startError;
    bool booted = false;
    if (!folderFree)
        startError = folderHeld;
    else if (CheckCatalog(assetSystem, startError))
        booted = App::BootGame(window != nullptr);
    if (!startError.empty()) {
        Engine::Log::Error("The game could not start: " + startError);
        if (window) App::ShowBootError(startError);
    }
    if (!booted && !window) return App::kExitFailed;
    // A sample scene started by name arrives as the battle does: the loading screen and the mask lift.
    if (booted && !options.scene.empty() && options.scene != BattleSceneAssets::BattleScene)
        Engine::GameObject::Create("SceneArrival")->AddComponent<StartupSceneView>();

    int frames = 0;
    if (window) {
        frames = window->RunUntilQuit(options.frames);
    } else {
        Engine::HeadlessHost host(runtime);
        Engine::FramePacer pacer;  // measures only: headless frames run as fast as they can
        pacer.SetTargetFrameRate(0);
        const int limit = options.frames < 0 ? 600 : options.frames;
        // An error screen ends what a run without a window can do.
        while (frames < limit && !Engine::Application::IsQuitRequested() && GameStartupError().empty() &&
               BrelFramework::Fw::ErrorScreen::FirstFailureShown().empty()) {
            pacer.BeginFrame();
            if (pacer.HasLast()) Engine::FrameStats::Get().Record(pacer.Last());
            host.RunFrame();
            pacer.EndWork();
            ++frames;
        }
    }
    Engine::Log::Info("Ran " + std::to_string(frames) + " frames");
    // Every write's outcome is known before anything is judged by it.
    BrelFramework::Fw::PrefsStore::FlushSaves();

    // A boot that failed and was retried from its error screen counts as booted.
    bool ok = BrelFramework::Fw::Context::Instance() != nullptr;
    if (!window) {
        // A smoke run must not pass while the player's progress would be lost, at the start or at any save.
        const std::string& notKept = !BrelFramework::Fw::PrefsStore::SavingProblem().empty()
                                         ? BrelFramework::Fw::PrefsStore::SavingProblem()
                                         : BrelFramework::Fw::PrefsStore::FirstSaveError();
        if (!notKept.empty()) {
            std::fprintf(stderr, "vessin: progress was not kept: %s\n", notKept.c_str());
            ok = false;
        }
        // Nor while it showed the player an error.
        if (const std::string& shown = BrelFramework::Fw::ErrorScreen::FirstFailureShown(); !shown.empty()) {
            std::fprintf(stderr, "vessin: the game showed an error: %s\n", shown.c_str());
            ok = false;
        }
    }
    if (const std::string failed = GameStartupError(); !failed.empty()) {
        Engine::Log::Error("The game could not start: " + failed);
        ok = false;
    }
    if (const int failedLoads = assetSystem.FailedLoadCount(); failedLoads > 0) {
        Engine::Log::Error(
            fmt::format("{} asset load(s) failed; the first: {}", failedLoads, assetSystem.FirstLoadFailure()));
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
    BrelFramework::Fw::PrefsStore::FlushSaves();
    runtime.GetService<Engine::UiSystem>().SetDrawListConsumer(nullptr);
    return ok ? App::kExitOk : App::kExitFailed;
}
