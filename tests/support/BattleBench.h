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
// The combat is wired as far as it exists: the enemy service with its factories (the enemy templates of the
// catalogue), the player model behind a stand-in body, and the money and card-token boxes on a stand-in screen
// (BattleBenchCanvas, with the anchors the combat places by); Canvas() reaches them.
//
// Extending it, as the battle grows:
// - services of the battle scene's scope go into BattleBenchScope::Configure, in the scope's own order; a test's
//   own stand-ins go into `registrations` (registered after the battle's, so they hide them);
// - objects of the battle scene go into BuildBattleScene; a test's own into `objects`;
// - once the battle scene and its entry point exist, load that scene here (kSceneName) and drop
//   RestoreSavedRun, which stands in for the entry point's restore of the saved run.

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
#include "engine/core/Time.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/LifetimeScope.h"
#include "engine/json/Json.h"
#include "engine/render/SpriteAssets.h"
#include "framework/core/Context.h"
#include "framework/core/PrefsStore.h"
#include "framework/services/FrameworkAssets.h"
#include "game/app/ApplicationManager.h"
#include "game/app/GameAppAssets.h"
#include "game/app/SaveData.h"
#include "game/app/SaveDataService.h"
#include "game/battle/BattlePhaseModel.h"
#include "game/battle/GameClocks.h"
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
#include "support/BattleBenchCanvas.h"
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
};

// The battle scene's root scope, as far as the battle is built.
class BattleBenchScope : public Engine::LifetimeScope {
public:
    BattleBenchScope() = default;
    BattleBenchScope(const BattleBenchScope& other) = default;

    std::vector<ScopeRegistration> registrations;
    Engine::Ref<BattleBenchCanvas> canvas;
    std::shared_ptr<BenchCardLane> cardLane = std::make_shared<BenchCardLane>();

protected:
    void Configure(Engine::ContainerBuilder& builder) override {
        builder.RegisterComponent(canvas.Get()).As<IEnemyCanvas>().AsSelf();
        builder.Register<BattlePhaseModel>(Engine::Lifetime::Singleton);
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
    BattleBenchCanvas& Canvas() const { return *_canvas; }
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
        scope->canvas = BattleBenchCanvas::Build();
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
        if (start.data == BattleData::Shipped)
            for (const auto& entry : std::filesystem::directory_iterator(ShippedAssets() / "master"))
                if (entry.path().extension() == ".json")
                    std::filesystem::copy_file(entry.path(), master / entry.path().filename(),
                                               std::filesystem::copy_options::overwrite_existing);
        for (const auto& [table, json] : start.tables) WriteAsset("master/" + table + ".json", json);
        // The pictures and materials of the shipped catalogue, for the object templates built in code.
        std::filesystem::copy(ShippedAssets() / "sprites", assets.Path() / "sprites",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        std::filesystem::copy(ShippedAssets() / "materials", assets.Path() / "materials",
                              std::filesystem::copy_options::recursive | std::filesystem::copy_options::skip_existing);
        std::filesystem::copy_file(ShippedAssets() / "catalog.json", assets.Path() / "catalog.json",
                                   std::filesystem::copy_options::skip_existing);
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
        _canvas = Engine::Ref<BattleBenchCanvas>(static_cast<BattleBenchScope*>(_scope.Get())->canvas);
        _canvas->BindPlayer(Resolve<PlayerModel>());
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
    Engine::Ref<BattleBenchCanvas> _canvas;
    Engine::Ref<Engine::LifetimeScope> _scope;
    std::shared_ptr<BattlePhaseModel> _phase;
    std::shared_ptr<SaveDataService> _saveData;
    Engine::DisposablePtr _phaseSubscription;
    std::vector<PhaseStep> _history;
    ClockTotals _clocks;
    Engine::Runtime::HookId _clockHook = 0;
};

}  // namespace Testing
