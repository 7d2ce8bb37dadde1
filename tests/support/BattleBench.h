#pragma once

// The battle test bench: the game booted on the headless host (framework managers, the application manager with
// its master data, the application's root scope), a saved run to start from, and a battle scene loaded and
// stepped at 1/60 s. A test reads the phase and every step it took, the three battle clocks, the scene's live
// objects, what the scene's scope resolves, and the log. A test of the flow, once the flow runs here:
//
//     class WaveFlowTest : public Testing::BattleBench {};
//     TEST_F(WaveFlowTest, TheSecondWaveEnds) {
//         Start({.area = 1, .stage = 3, .wave = 2, .data = Testing::BattleData::Shipped});
//         ASSERT_FALSE(HasFatalFailure());
//         Step(600);
//         EXPECT_EQ(Phase(), BattlePhase::WaveEnd);
//     }
//
// Data: the small test tables (BattleData::Fixture, the default) or the shipped ones (BattleData::Shipped); any
// table can be replaced by inline JSON (`tables`). The seed is fixed unless a test picks one. The saved run goes
// into the prefs store as the stored document, read like a player's own whenever the game loads its save;
// `saveData` adds further members of the document ({"_playerSaveData": {"_currentHp": 3}}).
//
// Extending it, as the battle grows:
// - services of the battle scene's scope go into BattleBenchScope::Configure, in the scope's own order; a test's
//   own stand-ins go into `registrations` (registered after the battle's, so they hide them);
// - objects of the battle scene go into BuildBattleScene; a test's own into `objects`;
// - once the battle scene and its entry point exist, load that scene here (kSceneName) and drop
//   RestoreSavedRun, which stands in for the entry point's restore of the saved run.
//
// The battle screen: `mainCanvas` puts the main canvas template (MainCanvasAssets) into the scene, over the
// shipped catalogue and pictures, with the scope's registrations of the canvas and its background; `sounds` adds
// the shipped sounds (loaded with LoadSounds). Canvas() is the screen; RenderScreenshot writes the frame drawn
// last to a PNG.
//
// The combat: the scope registers the enemy service with its factories, the player model and both counter
// models; with `mainCanvas` the screen also gets a stand-in player body and the two counter boxes
// (BattleBenchCombat, reached by Combat()). The enemies' long-range attacks wait for a fired card: CardLane()
// says how many have fired.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/LifetimeScope.h"
#include "engine/json/Json.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/SpriteAssets.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiSystem.h"
#include "framework/core/Context.h"
#include "framework/core/PrefsStore.h"
#include "framework/services/FrameworkAssets.h"
#include "game/app/ApplicationManager.h"
#include "game/app/GameAppAssets.h"
#include "game/app/SaveData.h"
#include "game/app/SaveDataService.h"
#include "game/app/SoundUtil.h"
#include "game/battle/BattleBgModel.h"
#include "game/battle/BattleBgPresenter.h"
#include "game/battle/BattlePhaseModel.h"
#include "game/battle/GameClocks.h"
#include "game/battle/IMainCanvas.h"
#include "game/battle/MainCanvas.h"
#include "game/battle/MainCanvasAssets.h"
#include "game/boss_challenge/BossHpGaugeModel.h"
#include "game/combat/CardTokenModel.h"
#include "game/combat/EnemyAssets.h"
#include "game/combat/EnemyAttackFactory.h"
#include "game/combat/EnemyFactory.h"
#include "game/combat/EnemyService.h"
#include "game/combat/MoneyModel.h"
#include "game/combat/PlayerModel.h"
#include "game/master/MasterManager.h"
#include "game/services/GameServicesAssets.h"
#include "game/services/GameTimeScale.h"
#include "support/BattleBenchCombat.h"
#include "support/GameFixture.h"

namespace Testing {

enum class BattleData {
    Fixture,  // tests/game/master/fixtures
    Shipped,  // assets/master
};

using ScopeRegistration = std::function<void(Engine::ContainerBuilder&)>;
using SceneObjects = std::function<void(Engine::Scene&)>;

// What a battle starts from.
struct BattleStart {
    int area = 1;
    int stage = 1;
    int wave = 1;
    int gameOverCount = 0;
    int autoReviveCount = 0;
    BattleData data = BattleData::Fixture;
    // Table name ("BattleStageMaster") -> the whole table's JSON, in place of the data set's file.
    std::map<std::string, std::string> tables;
    uint32_t seed = 0x0BA771E5u;
    // Further members of the saved document, merged over the run above.
    Engine::Json saveData = Engine::Json::object();
    std::vector<ScopeRegistration> registrations;
    std::vector<SceneObjects> objects;
    // The battle screen (the main canvas) and the shipped sounds.
    bool mainCanvas = false;
    bool sounds = false;
};

// The battle scene's root scope, as far as the battle is built.
class BattleBenchScope : public Engine::LifetimeScope {
public:
    BattleBenchScope() = default;
    BattleBenchScope(const BattleBenchScope& other) = default;

    std::vector<ScopeRegistration> registrations;
    Engine::Ref<MainCanvas> mainCanvas;
    std::shared_ptr<BenchCardLane> cardLane = std::make_shared<BenchCardLane>();
    std::shared_ptr<BattleBenchCombat> combat = std::make_shared<BattleBenchCombat>();

protected:
    void Configure(Engine::ContainerBuilder& builder) override {
        if (MainCanvas* canvas = mainCanvas.Get()) builder.RegisterComponent(canvas).As<IMainCanvas>();
        builder.Register<BattlePhaseModel>(Engine::Lifetime::Singleton);
        if (MainCanvas* canvas = mainCanvas.Get()) {
            builder.RegisterComponent(canvas->GetBattleBgView());
            builder.Register<BattleBgModel>(Engine::Lifetime::Singleton);
            builder.Register<BattleBgPresenter>(Engine::Lifetime::Singleton);
        }
        builder.RegisterInstance(cardLane).As<ICardActivationCount>().AsSelf();
        builder.Register<PlayerModel>(Engine::Lifetime::Singleton);
        builder.Register<EnemyFactory>(Engine::Lifetime::Singleton).As<IEnemyFactory>().AsSelf();
        builder.Register<EnemyAttackFactory>(Engine::Lifetime::Singleton).As<IEnemyAttackFactory>().AsSelf();
        builder.Register<EnemyService>(Engine::Lifetime::Singleton).As<IEnemyService>().AsSelf();
        builder.Register<MoneyModel>(Engine::Lifetime::Singleton);
        builder.Register<CardTokenModel>(Engine::Lifetime::Singleton);
        builder.Register<BossHpGaugeModel>(Engine::Lifetime::Singleton);
        for (const ScopeRegistration& add : registrations) add(builder);
    }
};

// One published phase step and the frame it came in.
struct PhaseStep {
    BattlePhase previous;
    BattlePhase next;
    int frame;
};

// Seconds each battle clock handed out, summed frame by frame since Start returned (or ResetClockTotals).
struct ClockTotals {
    double combat = 0;
    double card = 0;
    double effect = 0;
    double unscaled = 0;
};

class BattleBench : public GameFixture {
protected:
    static constexpr const char* kSceneName = "BattleBench";
    static constexpr const char* kScopeObjectName = "BattleLifetimeScope";

    BattleBench() { ResetBattleStatics(); }
    ~BattleBench() override {
        if (_clockHook) runtime->RemoveHook(_clockHook);
        if (_drawing) runtime->GetService<Engine::UiSystem>().SetDrawListConsumer(nullptr);
        ResetBattleStatics();
    }

    // Boots the game on `start`'s data and saved run, loads the battle scene and runs its first frame (every
    // Start of the scene). Fails the test (fatally) when the game does not come up.
    void Start(const BattleStart& start = {}) {
        PrepareData(start);
        Engine::Random::InitState(start.seed);
        Boot();
        if (::testing::Test::HasFatalFailure()) return;
        WriteSavedRun(start);
        LoadBattleScene(start);
        if (::testing::Test::HasFatalFailure()) return;
        RestoreSavedRun();
        Observe();
        // The scene's Starts (the child scopes' builds among them) run in its first frame.
        Step();
        ResetClockTotals();
    }

    void Step(int frames = 1) { host->RunFrames(frames); }
    // Steps until `condition` holds, at most `maxFrames`; true when it held.
    template <class F>
    bool StepUntil(F&& condition, int maxFrames = 600) {
        return host->RunUntil(std::forward<F>(condition), maxFrames);
    }

    // ---- what a test reads
    BattlePhaseModel& PhaseModel() { return *_phase; }
    BattlePhase Phase() const { return _phase->CurrentPhase(); }
    const std::vector<PhaseStep>& PhaseHistory() const { return _history; }
    const ClockTotals& Clocks() const { return _clocks; }
    void ResetClockTotals() { _clocks = {}; }

    Engine::Scene* BattleScene() const { return _scene; }
    Engine::LifetimeScope* SceneScope() const { return _scope.Get(); }
    template <class T>
    std::shared_ptr<T> Resolve() {
        return _scope->Resolver()->template Resolve<T>();
    }
    // Every component of type T on the battle scene's objects, active or not.
    template <class T>
    std::vector<T*> Live() const {
        std::vector<T*> found;
        if (!_scene) return found;
        for (Engine::GameObject* root : _scene->GetRootGameObjects())
            for (T* c : root->GetComponentsInChildren<T>(true)) found.push_back(c);
        return found;
    }
    Engine::GameObject* FindObject(std::string_view name) const { return Engine::GameObject::Find(name); }
    SaveDataService& SaveService() { return *_saveData; }
    // The battle screen, with `mainCanvas`.
    BattleBenchCombat& Combat() const { return *static_cast<BattleBenchScope*>(_scope.Get())->combat; }
    BenchCardLane& CardLane() const { return *static_cast<BattleBenchScope*>(_scope.Get())->cardLane; }
    MainCanvas* Canvas() const {
        const std::vector<MainCanvas*> found = Live<MainCanvas>();
        return found.empty() ? nullptr : found.front();
    }
    // Loads the shipped sounds (with `sounds`); fails the test when they do not load.
    void LoadSounds() {
        Engine::Task<void> load = SoundUtil::PreloadAllAsync({});
        load.Start();
        ASSERT_TRUE(host->RunUntil([&] { return load.IsCompleted(); }, 300)) << Errors();
        load.GetResult();
    }
    // What every arriving scene does (and the battle's entry point will): the loading screen goes, the screen fades
    // in and the input mask lifts.
    void Arrive() {
        ApplicationManager* app = ApplicationManager::Instance();
        app->SetLoadingScreen(false);
        Engine::Task<void> fade = app->LoadedScene();
        fade.Start();
        ASSERT_TRUE(host->RunUntil([&] { return fade.IsCompleted(); }, 300)) << Errors();
        fade.GetResult();
        app->SetProcessingMask(false);
    }
    // Draws every frame from now on into the headless backend; RenderScreenshot writes the last one.
    void KeepFrames() {
        _backend.SetKeepLastFrame(true);
        runtime->GetService<Engine::UiSystem>().SetDrawListConsumer([this](const Engine::DrawList& list) {
            _backend.Render(list, Engine::Screen::Width(), Engine::Screen::Height());
        });
        _drawing = true;
    }
    bool RenderScreenshot(const std::string& path) { return _backend.SaveScreenshot(path); }
    const MasterManager& Masters() const { return *ApplicationManager::Instance()->MasterManager(); }
    // The error lines logged so far, one a line (for a failing expectation's message).
    std::string Errors() const {
        std::string text;
        for (const Engine::LogEntry& e : log.Entries())
            if (e.level == Engine::LogLevel::Error) text += e.message + "\n";
        return text;
    }

    // The battle's objects. Later battle code builds the scene here (or loads the real battle scene instead).
    static void BuildBattleScene(Engine::Scene& scene, const BattleStart& start) {
        auto* scope = Engine::GameObject::Create(kScopeObjectName)->AddComponent<BattleBenchScope>();
        scope->registrations = start.registrations;
        if (start.mainCanvas) {
            // The battle scene brings the event system the screen's buttons need, unless one is running.
            if (!Engine::EventSystem::Current())
                Engine::EventSystem::SetCurrent(
                    Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>());
            Engine::GameObject* screen =
                Engine::AssetSystem::Current().InstantiateAsync(MainCanvasAssets::MainCanvasKey).WaitForCompletion();
            scope->mainCanvas = screen ? screen->GetComponentInChildren<MainCanvas>(true) : nullptr;
            if (MainCanvas* canvas = scope->mainCanvas.Get()) scope->combat->Build(*canvas);
        }
        for (const SceneObjects& build : start.objects) build(scene);
    }

private:
    static std::filesystem::path ShippedAssets() {
        const char* dir = std::getenv("VESSIN_ASSETS");
        return dir ? std::filesystem::path(dir) : std::filesystem::path(__FILE__).parent_path() / "../../assets";
    }

    // The statics of the battle outlive a test: reset them, and drop handlers a test left on the clocks.
    static void ResetBattleStatics() {
        GameClocks::ResetAll();
        for (PausableClock* clock : {&GameClocks::CombatClock(), &GameClocks::CardClock(), &GameClocks::EffectClock()})
            clock->OnPausedChanged.Clear();
        GameTimeScale::ClearPause();
        GameTimeScale::ClearNormalSpeed();
        GameTimeScale::SetBaseSpeed(1.0f);
    }

    void PrepareData(const BattleStart& start) {
        const auto master = assets.Path() / "master";
        if (start.mainCanvas || start.sounds) {
            std::filesystem::copy_file(ShippedAssets() / "catalog.json", assets.Path() / "catalog.json",
                                       std::filesystem::copy_options::overwrite_existing);
            std::filesystem::copy(ShippedAssets() / "sprites", assets.Path() / "sprites",
                                  std::filesystem::copy_options::recursive);
        }
        if (start.sounds) std::filesystem::copy(ShippedAssets() / "sounds", assets.Path() / "sounds");
        if (start.mainCanvas)
            std::filesystem::copy(ShippedAssets() / "materials", assets.Path() / "materials",
                                  std::filesystem::copy_options::recursive);
        if (start.data == BattleData::Shipped)
            for (const auto& entry : std::filesystem::directory_iterator(ShippedAssets() / "master"))
                if (entry.path().extension() == ".json")
                    std::filesystem::copy_file(entry.path(), master / entry.path().filename(),
                                               std::filesystem::copy_options::overwrite_existing);
        for (const auto& [table, json] : start.tables) WriteAsset("master/" + table + ".json", json);
    }

    void WriteSavedRun(const BattleStart& start) {
        Engine::Json doc = Engine::Json::object();
        doc["_battleSaveData"] = {{"_currentAreaId", start.area},
                                  {"_currentStageId", start.stage},
                                  {"_currentWaveNo", start.wave},
                                  {"_gameOverCount", start.gameOverCount},
                                  {"_autoReviveCount", start.autoReviveCount}};
        doc.merge_patch(start.saveData);
        // The boot has opened the store; the document is read from it (not the file) at every load.
        BrelFramework::Fw::PrefsStore::SetString(SaveData::SaveDataKey, Engine::DumpJson(doc));
    }

    void Boot() {
        using BrelFramework::Fw::FrameworkAssets;
        FrameworkAssets::Register(Catalog());
        Engine::RegisterSpriteAssetType(Catalog());
        GameServicesAssets::Register(Catalog());
        MainCanvasAssets::Register(Catalog());
        EnemyAssets::Register(Catalog());
        WriteProjectSettings({FrameworkAssets::SceneManagerKey, FrameworkAssets::FirebaseAppKey,
                              FrameworkAssets::MediationManagerKey, FrameworkAssets::RemoteConfigKey,
                              GameServicesAssets::SoundManagerKey, GameAppAssets::ApplicationManagerKey});
        Engine::AssetSystem& system = Engine::AssetSystem::Current();
        Engine::Scene* boot = system.LoadSceneAsync(FrameworkAssets::BootScene, true).WaitForCompletion();
        ASSERT_NE(boot, nullptr);
        system.MarkPersistent(boot);
        ASSERT_NE(BrelFramework::Fw::Context::Instance(), nullptr) << BrelFramework::Fw::Context::BootError();
        GameAppAssets::CreatePersistentObjects();
        ASSERT_TRUE(host->RunUntil([] { return ApplicationManager::IsInitialized(); }, 120)) << Errors();
    }

    void LoadBattleScene(const BattleStart& start) {
        Catalog().AddScene(kSceneName, [start](Engine::Scene& scene) { BuildBattleScene(scene, start); });
        Engine::Task<void> load = ApplicationManager::Instance()->LoadScene(kSceneName);
        load.Start();
        ASSERT_TRUE(host->RunUntil([&] { return load.IsCompleted(); }, 300)) << Errors();
        load.GetResult();
        _scene = runtime->GetSceneByName(kSceneName);
        ASSERT_NE(_scene, nullptr);
        Engine::GameObject* scopeObject = Engine::GameObject::Find(kScopeObjectName);
        ASSERT_NE(scopeObject, nullptr);
        _scope = scopeObject->GetComponent<Engine::LifetimeScope>();
        ASSERT_TRUE(_scope && _scope->IsBuilt()) << Errors();
        _phase = Resolve<BattlePhaseModel>();
        if (MainCanvas* canvas = Canvas()) Combat().BindPlayer(*canvas, Resolve<PlayerModel>());
        _saveData = Engine::LifetimeScope::ApplicationRoot()->Resolver()->Resolve<SaveDataService>();
    }

    // Stands in for the battle entry point's restore until it exists.
    void RestoreSavedRun() {
        _saveData->LoadSaveData();
        const auto battle = _saveData->GetBattleSaveData();
        _phase->Setup(battle->CurrentAreaId(), battle->CurrentStageId(), battle->CurrentWaveNo(),
                      battle->GameOverCount(), battle->AutoReviveCount());
    }

    // Subscribed before anything of the battle, so the history holds every step in the order it was taken.
    void Observe() {
        _phaseSubscription = _phase->PhaseChanged().Subscribe([this](const BattlePhaseChange& change) {
            _history.push_back({change.Previous, change.Current, Engine::Time::FrameCount()});
        });
        _clockHook = runtime->AddHook(Engine::FramePhase::FrameUpdate, [this] {
            _clocks.combat += GameClocks::CombatClock().DeltaTime();
            _clocks.card += GameClocks::CardClock().DeltaTime();
            _clocks.effect += GameClocks::EffectClock().DeltaTime();
            _clocks.unscaled += GameClocks::CombatClock().UnscaledDeltaTime();
        });
    }

    Engine::Scene* _scene = nullptr;
    Engine::Ref<Engine::LifetimeScope> _scope;
    std::shared_ptr<BattlePhaseModel> _phase;
    std::shared_ptr<SaveDataService> _saveData;
    Engine::DisposablePtr _phaseSubscription;
    std::vector<PhaseStep> _history;
    ClockTotals _clocks;
    Engine::Runtime::HookId _clockHook = 0;
    Engine::HeadlessBackend _backend;
    bool _drawing = false;
};

}  // namespace Testing
