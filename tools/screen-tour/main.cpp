// screen-tour --screen NAME [--headless] [--window-size WxH] [--frames N] [--screenshot FILE.png]
//             [--data-dir DIR] [--assets DIR] [--details] [--select] [--stage N] [--save FILE.json]
//             [--fight FRAMES]
// The game started on a saved run (area 1, stage 1, wave 3, after one game over, with coins to spend) straight in
// the battle, with one screen opened over it once the battle runs: hud, pickup3, pickup4, levelup, buy, deck,
// merge, carryover, cardbook, detail, settings, gameover, autorevive, speedup, boss. --details turns the card
// lists' detail switch on; --select selects the first card of a pickup, or both cards the carry-over keeps (two).
// --fight lets the battle run that many frames before the screen opens (attacks in flight behind it).
// --stage starts that stage of area 1 (3 is a boss stage); --save resumes a save document instead (as autoplay's
// --save-out writes it), as the game does after a restart.
// --stress E fights battle_bench's stress battle of E enemies instead of opening a screen: after 60 frames of the
// fight it times --frames frames (300 unless given) without vsync or frame cap, and prints the median and 95th
// percentile of a frame and the medians of its parts: the update, the draw list's building, drawing it and the
// rest (presenting). --window-size 0x0 fits the window to the display, as the game does.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/HeadlessHost.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/di/LifetimeScope.h"
#include "engine/host/HostEvents.h"
#include "engine/host/WindowHost.h"
#include "engine/json/Json.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/SpriteAssets.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "framework/core/Context.h"
#include "framework/core/PrefsStore.h"
#include "framework/core/ProjectSettings.h"
#include "framework/services/CanvasAdPresenter.h"
#include "framework/services/FrameworkAssets.h"
#include "game/app/ApplicationManager.h"
#include "game/app/GameAppAssets.h"
#include "game/app/SaveData.h"
#include "game/battle/AutoRevivePopupModel.h"
#include "game/battle/BattleSceneAssets.h"
#include "game/battle_menus/BattleSpeedPopupModel.h"
#include "game/battle_menus/CardPickupModel.h"
#include "game/battle_menus/CarryOverModel.h"
#include "game/battle_menus/GameOverModel.h"
#include "game/battle_menus/LevelUpMenuItemView.h"
#include "game/battle_menus/LevelUpMenuModel.h"
#include "game/battle_shared/BattlePhaseModel.h"
#include "game/boss_challenge/BossChallengeMenuModel.h"
#include "game/boss_challenge/BossChallengeSceneAssets.h"
#include "game/cards/CardBookModel.h"
#include "game/cards/CardDetailModel.h"
#include "game/cards/ConfigModel.h"
#include "game/cards/MergeCardListModel.h"
#include "game/cards/MergeTutorialView.h"
#include "game/cards/ReadCardListModel.h"
#include "game/cards/SelectCardView.h"
#include "game/cards/ToggleModel.h"
#include "game/services/ButtonView.h"
#include "game/services/GameServicesAssets.h"
#include "tools/common/StressBattle.h"

namespace {

constexpr const char* kUsage =
    "usage: screen-tour --screen NAME [--headless] [--window-size WxH] [--frames N] [--screenshot FILE.png]\n"
    "                   [--data-dir DIR] [--assets DIR] [--details] [--select] [--stage N] [--save FILE.json]\n"
    "                   [--fight FRAMES] [--stress ENEMIES]\n"
    "screens: hud pickup3 pickup4 levelup buy deck merge carryover cardbook detail settings gameover autorevive\n"
    "         speedup boss\n";

// Serves both as the saved run's deck and as the choice offered by the carry-over. Card 1 is in it
// twice.
const std::vector<int> kDeck{1, 1, 5, 9, 13, 17};

// Looks the scope up afresh on each call and returns null until the battle scene's scope exists
// and is built, which is how the waiting loop in main can ask from the first frame on.
std::shared_ptr<Engine::IObjectResolver> BattleResolver() {
    Engine::GameObject* object = Engine::GameObject::Find("BattleLifetimeScope");
    auto* scope = object ? object->GetComponent<Engine::LifetimeScope>() : nullptr;
    return scope && scope->IsBuilt() ? scope->Resolver() : nullptr;
}

// Returns null while there is no battle scope. The screen openers use the result unchecked, so
// they may run only after main has seen the battle start.
template <class T>
std::shared_ptr<T> Get() {
    auto resolver = BattleResolver();
    return resolver ? resolver->Resolve<T>() : nullptr;
}

// Goes through the scenes and their root objects in order and returns the first match, or null,
// which callers take as nothing to press.
template <class T>
T* FindLive() {
    Engine::Runtime& rt = Engine::Runtime::Current();
    for (int s = 0; s < rt.SceneCount(); ++s)
        if (Engine::Scene* scene = rt.GetSceneAt(s))
            for (Engine::GameObject* root : scene->GetRootGameObjects())
                if (T* found = root->GetComponentInChildren<T>(false)) return found;
    return nullptr;
}

// Does nothing for a null view or a view without a button, so a lookup's result can be passed
// straight in.
void Press(ButtonView* view) {
    if (Engine::Button* button = view ? view->GetButton() : nullptr) button->Press();
}

// Sorts a copy, so the caller's order stays. The index is rounded down: of 300 values, 0.5 takes
// index 149 and 0.95 takes index 284. An empty list gives 0, which a headless stress run prints
// for draw calls and overdraw.
double Quantile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[static_cast<size_t>(q * static_cast<double>(values.size() - 1))];
}

// A window frame's parts, in milliseconds.
struct FrameParts {
    // One entry per timed frame, all pushed together, so equal indexes belong to the same frame.
    std::vector<double> frame, update, drawList, draw, present;
    // Filled only when there is a window; empty in a headless run.
    std::vector<double> drawCalls, overdraw;
};

}  // namespace

// Parses the options, starts the game on a prepared save, steps frames until the battle runs, then
// either times a stress fight or opens one screen and presses what was asked for. Returns 0 on
// success, 1 when starting, reading the save or saving the screenshot fails, and 2 for wrong
// usage.
int main(int argc, char** argv) {
    std::string screen;
    std::string screenshot;
    std::string dataDir = "/tmp/screen-tour";
    std::string assets = VESSIN_ASSETS_DIR;
    bool headless = false;
    bool details = false;
    bool select = false;
    int frames = 90;
    int stage = 1;
    int fight = 0;
    int stress = 0;
    // Tells an explicit --frames from the default of 90, since a stress run has a default of its
    // own.
    bool framesGiven = false;
    std::string savePath;
    int width = 540;
    int height = 960;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // An option that needs a value but comes last matches no branch and ends in the usage text
        // with status 2.
        const bool hasValue = i + 1 < argc;
        if (a == "--screen" && hasValue) {
            screen = argv[++i];
        } else if (a == "--screenshot" && hasValue) {
            screenshot = argv[++i];
        } else if (a == "--data-dir" && hasValue) {
            dataDir = argv[++i];
        } else if (a == "--assets" && hasValue) {
            assets = argv[++i];
        } else if (a == "--frames" && hasValue) {
            frames = std::atoi(argv[++i]);
            framesGiven = true;
        } else if (a == "--window-size" && hasValue) {
            // Both numbers must be read: "540x960" gives 2 and passes, "540" gives 1 and is
            // refused.
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2) {
                std::fputs(kUsage, stderr);
                return 2;
            }
        } else if (a == "--fight" && hasValue) {
            fight = std::atoi(argv[++i]);
        } else if (a == "--stress" && hasValue) {
            // Fewer than 4 enemies, or text that isn't a number (atoi gives 0), becomes 4.
            stress = std::max(4, std::atoi(argv[++i]));
        } else if (a == "--stage" && hasValue) {
            stage = std::atoi(argv[++i]);
        } else if (a == "--save" && hasValue) {
            savePath = argv[++i];
        } else if (a == "--headless") {
            headless = true;
        } else if (a == "--details") {
            details = true;
        } else if (a == "--select") {
            select = true;
        } else {
            std::fputs(kUsage, stderr);
            return a == "--help" ? 0 : 2;
        }
    }

    // Maps a screen's name to the code that opens it. Building the map runs none of it; the chosen
    // entry is called once the battle is going. "levelup" and "buy" open the same menu, and "buy"
    // differs by the press that follows.
    const std::map<std::string, std::function<void()>> openers{
        {"hud", [] {}},
        {"pickup3",
         [] {
             Get<CardPickupModel>()->ShowCandidates({1, 5, 9}, false, false);
         }},
        {"pickup4",
         [] {
             Get<CardPickupModel>()->ShowCandidates({1, 5, 9, 13}, false, false);
         }},
        {"levelup", [] { Get<LevelUpMenuModel>()->ShowMenu(); }},
        {"buy", [] { Get<LevelUpMenuModel>()->ShowMenu(); }},
        {"deck", [] { Get<ReadCardListModel>()->Show(); }},
        {"merge",
         [] {
             // Has its own list instead of kDeck, with two pairs of equal cards, 1 and 5.
             Get<MergeCardListModel>()->Show({1, 1, 5, 5, 9, 13});
         }},
        {"carryover",
         [] {
             // This 2 goes with the number of picks that --select makes for the carry-over; change
             // them together.
             Get<CarryOverModel>()->SetMaxKeepCount(2);
             Get<CarryOverModel>()->StartSelection(kDeck);
         }},
        {"cardbook", [] { Get<CardBookModel>()->Show(); }},
        {"detail",
         [] {
             Get<CardDetailModel>()->SetCardId(5);
             Get<CardDetailModel>()->Show();
         }},
        {"settings", [] { Get<ConfigModel>()->Show(); }},
        {"gameover", [] { Get<GameOverModel>()->Show(false); }},
        {"autorevive", [] { Get<AutoRevivePopupModel>()->Show(); }},
        {"speedup", [] { Get<BattleSpeedPopupModel>()->Show(); }},
        {"boss", [] { Get<BossChallengeMenuModel>()->Show(); }},
    };
    // A stress run opens no screen but still passes the lookup below, so it borrows the name whose
    // opener is empty.
    if (stress > 0 && screen.empty()) screen = "hud";
    if (stress > 0 && !framesGiven) frames = 300;
    const auto opener = openers.find(screen);
    // Checked before any folder is touched: a mistyped name ends here with the data folder left as
    // it was.
    if (opener == openers.end()) {
        std::fputs(kUsage, stderr);
        return 2;
    }

    // Declared before the runtime, so it is destroyed after it.
    std::unique_ptr<Engine::WindowHost> window;
    Engine::Runtime runtime;
    // Deletes everything in the data folder so that nothing of an earlier run is left, which means
    // --data-dir must not point at files worth keeping.
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    Engine::Application::SetPersistentDataPath(dataDir);
    // A fixed seed starts the engine's random numbers from the same state in every run.
    Engine::Random::InitState(1);
    Engine::HeadlessBackend headlessBackend;
    if (headless) {
        Engine::Screen::SetResolution(width, height);
        headlessBackend.SetKeepLastFrame(true);
        // Without a window, this consumer is what passes each draw list to the headless backend,
        // at the screen's current size.
        runtime.GetService<Engine::UiSystem>().SetDrawListConsumer([&](const Engine::DrawList& list) {
            headlessBackend.Render(list, Engine::Screen::Width(), Engine::Screen::Height());
        });
    } else {
        std::string error;
        Engine::WindowSettings settings;
        settings.width = width;
        settings.height = height;
        if (stress > 0) settings.vsync = false;  // the work of a frame, not the display's pace
        window = Engine::WindowHost::Create(runtime, settings, error);
        if (!window) {
            Engine::Log::Error("Cannot open the window: " + error + " (screen-tour --headless runs without one)");
            return 1;
        }
        // Set on this backend as on the headless one, because the screenshot at the end comes from
        // whichever is in use.
        window->Backend().SetKeepLastFrame(true);
        BrelFramework::Fw::CanvasAdPresenter::InstallLocalAds();
    }

    // The stress battle's data, made from the assets as battle_bench makes it.
    const std::filesystem::path stressRoot =
        std::filesystem::temp_directory_path() / ("vessin-screen-tour-stress-" + std::to_string(::getpid()));
    if (stress > 0) {
        std::filesystem::remove_all(stressRoot);
        StressBattle::MakeData(assets, stressRoot / "assets", stress, 3);  // the wave the saved run resumes
        // From here on the generated copy stands in for the assets folder, so this has to come
        // before the asset roots are set below.
        assets = (stressRoot / "assets").string();
    }
    // The application, the localization and the asset catalog each get the root separately; all
    // three must name the same folder.
    Engine::Application::SetAssetsPath(assets);
    Engine::Localization::Current().SetAssetsRoot(assets);
    Engine::AssetSystem& assetSystem = Engine::AssetSystem::Current();
    assetSystem.Catalog().SetRoot(assets);
    // All registrations are made before InitializeAsync is called and before the first scene is
    // loaded.
    BrelFramework::Fw::FrameworkAssets::Register(assetSystem.Catalog());
    Engine::RegisterSpriteAssetType(assetSystem.Catalog());
    GameServicesAssets::Register(assetSystem.Catalog());
    GameAppAssets::Register(assetSystem.Catalog());
    BattleSceneAssets::Register(assetSystem.Catalog());
    BossChallengeSceneAssets::Register(assetSystem.Catalog());
    // Changed before the boot scene loads, so that the start skips the splash scene and goes to
    // the battle.
    if (auto settings = BrelFramework::Fw::ProjectSettings::Instance()) {
        settings->splashScene.clear();
        settings->startupScene = BattleSceneAssets::BattleScene;
    }
    assetSystem.InitializeAsync().WaitForCompletion();
    Engine::Scene* boot =
        assetSystem.LoadSceneAsync(BrelFramework::Fw::FrameworkAssets::BootScene, true).WaitForCompletion();
    if (boot) assetSystem.MarkPersistent(boot);
    // A missing context is taken as a failed start, and its boot error is reported.
    if (!BrelFramework::Fw::Context::Instance()) {
        Engine::Log::Error("The game could not start: " + BrelFramework::Fw::Context::BootError());
        return 1;
    }
    GameAppAssets::CreatePersistentObjects();
    // The saved run the battle resumes: read when the battle scene loads its save.
    Engine::Json doc = {{"_battleSaveData",
                         {{"_currentAreaId", 1},
                          {"_currentStageId", stage},
                          {"_currentWaveNo", 3},
                          {"_gameOverCount", 1},
                          {"_ownCardIds", kDeck}}},
                        {"_commonSaveData", {{"_ownMoney", 5000}, {"_totalMoney", 5000}}}};
    // A document given with --save replaces the built one as a whole, so --stage then has no
    // effect.
    if (!savePath.empty()) {
        std::ifstream in(savePath);
        std::stringstream text;
        text << in.rdbuf();
        // A file that could not be opened leaves the stream failed, so testing after the read
        // covers that case too.
        if (!in) {
            Engine::Log::Error("Cannot read the save document " + savePath);
            return 1;
        }
        BrelFramework::Fw::PrefsStore::SetString(SaveData::SaveDataKey, text.str());
    } else {
        // The save has to be stored before the first frame is stepped, because the battle scene
        // reads it while loading.
        BrelFramework::Fw::PrefsStore::SetString(SaveData::SaveDataKey, Engine::DumpJson(doc));
    }

    std::unique_ptr<Engine::HeadlessHost> host;
    if (!window) host = std::make_unique<Engine::HeadlessHost>(runtime);
    // Hides which host is in use, so the code below advances one frame the same way with or
    // without a window.
    const auto step = [&] { window ? window->RunFrame() : host->RunFrame(); };
    int waited = 0;
    // Gives the battle at most 1200 frames. Leaving by break keeps waited below 1200, so the value
    // 1200 afterwards can only mean that it did not start.
    for (; waited < 1200; ++waited) {
        step();
        // Null until the battle's scope is built, hence the check before its phase is read.
        const auto phase = Get<BattlePhaseModel>();
        if (phase && phase->CurrentPhase() == BattlePhase::Battling) break;
    }
    if (waited == 1200) {
        Engine::Log::Error("The battle did not start");
        return 1;
    }
    for (int i = 0; i < fight; ++i) step();
    if (stress > 0) {
        FrameParts parts;
        std::chrono::steady_clock::time_point built, listed, drawn;
        // Stamps the moment between a frame's update and the building of its draw list.
        const Engine::Runtime::HookId hook = runtime.AddHook(
            Engine::FramePhase::Render, [&] { built = std::chrono::steady_clock::now(); }, -101);
        Engine::SdlBackend* backend = window ? &window->Backend() : nullptr;
        // Replaces the consumer set earlier with one that draws as well and takes the time before
        // and after. It holds references to variables of this block, so no frame may be stepped
        // once the block has ended.
        runtime.GetService<Engine::UiSystem>().SetDrawListConsumer([&](const Engine::DrawList& list) {
            listed = std::chrono::steady_clock::now();
            if (backend) {
                backend->SetClearColor(Engine::RenderSettings::Current().BackgroundColor());
                backend->Render(list, Engine::Screen::Width(), Engine::Screen::Height());
            } else {
                headlessBackend.Render(list, Engine::Screen::Width(), Engine::Screen::Height());
            }
            drawn = std::chrono::steady_clock::now();
        });
        // Together with vsync being off, this keeps a frame cap out of the measured times.
        Engine::Application::SetTargetFrameRate(1000);
        const auto ms = [](auto a, auto b) { return std::chrono::duration<double, std::milli>(b - a).count(); };
        for (int i = 0; i < 60 + frames; ++i) {
            const auto start = std::chrono::steady_clock::now();
            // Resetting the stamps keeps a frame from being measured with times left by the one
            // before.
            built = listed = drawn = start;
            step();
            const auto end = std::chrono::steady_clock::now();
            // The first 60 frames are run but not recorded; with frames = 300 the loop makes 360
            // steps and keeps 300 samples.
            if (i < 60) continue;
            parts.frame.push_back(ms(start, end));
            // The four parts lie end to end: with stamps at 0, 4, 6, 11 and 12 ms they are 4, 2, 5
            // and 1 ms of a 12 ms frame. Their medians are taken separately, so the printed ones
            // need not add up to the median frame.
            parts.update.push_back(ms(start, built));
            parts.drawList.push_back(ms(built, listed));
            parts.draw.push_back(ms(listed, drawn));
            parts.present.push_back(ms(drawn, end));
            if (backend) {
                parts.drawCalls.push_back(backend->LastDrawCalls());
                parts.overdraw.push_back(backend->LastOverdraw());
            }
        }
        runtime.RemoveHook(hook);
        const std::string renderer = backend ? backend->RendererName() : std::string("headless");
        std::printf(
            "stress fight, E = %d, %s renderer, game area %dx%d, %zu frames: frame median %.2f ms, p95 %.2f ms "
            "(a 60 fps frame: 16.67 ms)\n",
            stress, renderer.c_str(), Engine::Screen::Width(), Engine::Screen::Height(), parts.frame.size(),
            Quantile(parts.frame, 0.5), Quantile(parts.frame, 0.95));
        std::printf(
            "  medians: update %.2f ms, draw list %.2f ms, draw %.2f ms, present %.2f ms; %.0f draw calls, "
            "overdraw %.2f\n",
            Quantile(parts.update, 0.5), Quantile(parts.drawList, 0.5), Quantile(parts.draw, 0.5),
            Quantile(parts.present, 0.5), Quantile(parts.drawCalls, 0.5), Quantile(parts.overdraw, 0.5));
        std::fflush(stdout);
        // Keeps the final loop from stepping further frames, which would call the consumer after
        // its variables are gone.
        frames = 0;
    }
    // The switch is set before the screen opens, so the card lists start out with details on.
    if (details)
        if (auto toggle = Get<ToggleModel>()) toggle->SetOn(true);
    if (stress == 0) opener->second();
    // Gives the opened screen 40 frames before anything on it is looked up and pressed. A stress
    // run steps none.
    for (int i = 0; i < (stress > 0 ? 0 : 40); ++i) step();
    // Presses the first row of the level-up menu; if no row is found, the menu stays as it is.
    if (screen == "buy")
        if (auto* row = FindLive<LevelUpMenuItemView>()) Press(row->Button());
    // Presses the tutorial's OK button if the tutorial is showing; otherwise nothing happens.
    if (screen == "merge")
        if (auto* tutorial = FindLive<MergeTutorialView>()) Press(tutorial->OkButton());
    if (select) {
        // The first card, or in the carry-over as many as may be kept.
        const int picks = screen == "carryover" ? 2 : 1;
        // Counts presses rather than cards seen, so a card without a button doesn't use up a pick.
        // The limit is tested again in the innermost loop because the loops over roots and cards
        // run on after it is reached.
        int picked = 0;
        Engine::Runtime& rt = Engine::Runtime::Current();
        for (int s = 0; s < rt.SceneCount() && picked < picks; ++s)
            for (Engine::GameObject* root : rt.GetSceneAt(s)->GetRootGameObjects())
                for (SelectCardView* card : root->GetComponentsInChildren<SelectCardView>(false))
                    if (picked < picks)
                        if (Engine::Button* button = card->GetButton()) {
                            button->Press();
                            ++picked;
                        }
    }
    // With the default of 90 these frames run after the presses, so the screenshot shows their
    // result.
    for (int i = 0; i < frames; ++i) step();

    int status = 0;
    if (!screenshot.empty()) {
        // The casts give both sides of the choice a common type, so that one reference can stand
        // for either backend.
        Engine::RenderBackend& backend = window ? static_cast<Engine::RenderBackend&>(window->Backend())
                                                : static_cast<Engine::RenderBackend&>(headlessBackend);
        // A failed screenshot sets the exit status, but the shutdown below still runs.
        if (!backend.SaveScreenshot(screenshot)) status = 1;
    }
    Engine::HostEvents::Get().NotifyQuitting();
    // The consumers refer to locals of main, such as headlessBackend, that are destroyed before
    // the runtime, so none may stay registered.
    runtime.GetService<Engine::UiSystem>().SetDrawListConsumer(nullptr);
    if (stress > 0) {
        std::error_code ignored;
        // With an error code passed in, a folder that can't be deleted doesn't change the exit
        // status.
        std::filesystem::remove_all(stressRoot, ignored);
    }
    return status;
}
