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
// - services of the battle scene's scope come from the scenes' own list (BattleScopeRegistry); the bench's
//   stand-ins follow it in BattleBenchScope::Configure, and a test's own go into `registrations` (registered
//   after the battle's, so they hide them);
// - objects of the battle scene go into BuildBattleScene; a test's own into `objects`;
// - the game's own battle scene, with its scope and entry point, comes with `battleScene` (and the boss challenge
//   scene with `bossChallenge`); the bench's scene and RestoreSavedRun serve tests of single pieces.
//
// The battle screen: `mainCanvas` puts the main canvas template (MainCanvasAssets) into the scene, over the
// shipped catalogue and pictures, with the scope's registrations of the canvas and its background; `sounds` adds
// the shipped sounds (loaded with LoadSounds). Canvas() is the screen; RenderScreenshot writes the frame drawn
// last to a PNG.
//
// Combat (`combat`, with the battle screen; stand-ins in BattleBenchCombat.h): the scope holds the player and attack
// services, and the knight stands at its anchor. PlaceTarget puts a damageable target where an enemy would stand,
// and FireCard fires a card's attacks at the nearest one, as the card activation does:
//
//     Start({.data = Testing::BattleData::Shipped, .combat = true});
//     Testing::BenchTarget* target = PlaceTarget(101, {0, 0});
//     FireCard(1);
//     Step(120);
//     EXPECT_EQ(target->hits, 1);
//
// The card lane, on the battle screen (`mainCanvas`): the scope holds the lane, deck and card services, and
// StartLane does what the entry point will do for the lane: set the deck level's timings, build the deck from
// the saved cards, start the countdown, tick it every frame on the card clock (while `laneTicking`) and answer the
// lane's AllInGraveyard and AllInDeck.
//
//     Start({.data = Testing::BattleData::Shipped, .saveData = Testing::BattleBench::Deck({1, 5, 9}),
//            .mainCanvas = true});
//     StartLane();
//     StepUntil([&] { return Lane().State() == CardLaneState::AllInGraveyard; });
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
#include "engine/render/Camera.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/SpriteAssets.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiSystem.h"
#include "framework/core/Context.h"
#include "framework/core/PrefsStore.h"
#include "framework/services/FrameworkAssets.h"
#include "game/app/ApplicationManager.h"
#include "game/app/GameAppAssets.h"
#include "game/app/SaveData.h"
#include "game/app/SaveDataService.h"
#include "game/services/SoundUtil.h"
#include "game/battle/BattleBgModel.h"
#include "game/battle/BattleBgPresenter.h"
#include "game/battle/BattleCardAssets.h"
#include "game/battle/BattleCardFactory.h"
#include "game/battle/BattleDeckController.h"
#include "game/battle_shared/BattlePhaseModel.h"
#include "game/battle/BattleSceneAssets.h"
#include "game/battle/BattleScopeRegistry.h"
#include "game/battle_shared/CardLaneModel.h"
#include "game/battle_shared/GameClocks.h"
#include "game/battle_shared/IMainCanvas.h"
#include "game/battle/MainCanvas.h"
#include "game/battle/MainCanvasAssets.h"
#include "game/battle_menus/CardPickupModel.h"
#include "game/app/BossChallengeKeyModel.h"
#include "game/boss_challenge/BossChallengeParts.h"
#include "game/boss_challenge/BossChallengeAssets.h"
#include "game/boss_challenge/BossChallengeSceneAssets.h"
#include "game/battle_shared/BossHpGaugeModel.h"
#include "game/cards/CardBookModel.h"
#include "game/cards/CardDetailModel.h"
#include "game/cards/CardListAssets.h"
#include "game/cards/CardViewFactory.h"
#include "game/cards/CardsAssets.h"
#include "game/cards/ReadCardListModel.h"
#include "game/cards/ToggleModel.h"
#include "game/combat/CardTokenModel.h"
#include "game/combat/CombatAssets.h"
#include "game/combat/CombatLayers.h"
#include "game/combat/DamageTextFactory.h"
#include "game/combat/EnemyAssets.h"
#include "game/combat/EnemyAttackFactory.h"
#include "game/combat/EnemyFactory.h"
#include "game/combat/EnemyService.h"
#include "game/combat/HitEffectFactory.h"
#include "game/combat/MoneyModel.h"
#include "game/combat/PlayerAttackBuffModel.h"
#include "game/combat/PlayerAttackFactory.h"
#include "game/combat/PlayerAttackModel.h"
#include "game/combat/PlayerAttackView.h"
#include "game/combat/PlayerFactory.h"
#include "game/combat/PlayerModel.h"
#include "game/combat/PlayerView.h"
#include "game/master/CardData.h"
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
    // The player, its attacks and their services; brings the battle screen.
    bool combat = false;
    // The game's own battle scene, with its scope and entry point, in place of the bench's (brings the battle
    // screen and the sounds; `registrations` and `objects` do not apply). Start returns once the scene has
    // loaded; the entry point is then on its way to BattlePrepare.
    bool battleScene = false;
    // The game's boss challenge scene on this level, as the boss challenge menu leaves it (the level chosen, the
    // scene loaded); otherwise as `battleScene`. 0 for none.
    int bossChallenge = 0;
};

// The battle scene's root scope, as far as the battle is built.
class BattleBenchScope : public Engine::LifetimeScope {
public:
    BattleBenchScope() = default;
    BattleBenchScope(const BattleBenchScope& other) = default;

    std::vector<ScopeRegistration> registrations;
    Engine::Ref<MainCanvas> mainCanvas;
    bool combat = false;
    std::shared_ptr<BenchCardLane> cardLane = std::make_shared<BenchCardLane>();
    std::shared_ptr<BattleBenchCombat> combatPieces = std::make_shared<BattleBenchCombat>();

protected:
    void Configure(Engine::ContainerBuilder& builder) override {
        using Engine::Lifetime;
        BattleScopeRegistry::RegisterShared(builder, mainCanvas.Get(), nullptr);
        BossChallengeParts::Register(builder);
        // The bench's own: the pieces a test reaches as themselves, and its stand-ins.
        builder.Register<BattleDeckController>(Lifetime::Singleton).As<IBattleDeckController>().AsSelf();
        if (combat) builder.Register<BenchTargets>(Lifetime::Singleton);
        builder.RegisterInstance(cardLane).As<ICardActivationCount>().AsSelf();
        builder.Register<EnemyFactory>(Lifetime::Singleton).As<IEnemyFactory>().AsSelf();
        builder.Register<EnemyAttackFactory>(Lifetime::Singleton).As<IEnemyAttackFactory>().AsSelf();
        builder.Register<EnemyService>(Lifetime::Singleton).As<IEnemyService>().AsSelf();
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
        if (_laneHook) runtime->RemoveHook(_laneHook);
        ResetBattleStatics();
    }

    // The saved deck of a run: `_ownCardIds` for BattleStart::saveData.
    static Engine::Json Deck(const std::vector<int>& cardIds) {
        return {{"_battleSaveData", {{"_ownCardIds", cardIds}}}};
    }

    // Boots the game on `start`'s data and saved run, loads the battle scene and runs its first frame (every
    // Start of the scene). Fails the test (fatally) when the game does not come up.
    void Start(BattleStart start = {}) {
        if (start.bossChallenge != 0) start.battleScene = true;
        if (start.battleScene) start.mainCanvas = start.sounds = true;
        if (start.combat) start.mainCanvas = true;
        PrepareData(start);
        Engine::Random::InitState(start.seed);
        Boot(start.battleScene);
        if (::testing::Test::HasFatalFailure()) return;
        WriteSavedRun(start);
        LoadBattleScene(start);
        if (::testing::Test::HasFatalFailure()) return;
        if (!start.battleScene) RestoreSavedRun(start);
        if (::testing::Test::HasFatalFailure()) return;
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
    // The first shown component of type T in any loaded scene (the overlays live beside the battle's objects).
    template <class T>
    T* First() const {
        for (int i = 0; i < runtime->SceneCount(); ++i)
            for (Engine::GameObject* root : runtime->GetSceneAt(i)->GetRootGameObjects())
                for (T* t : root->template GetComponentsInChildren<T>(false)) return t;
        return nullptr;
    }
    Engine::GameObject* FindObject(std::string_view name) const { return Engine::GameObject::Find(name); }
    SaveDataService& SaveService() { return *_saveData; }
    // The battle screen, with `mainCanvas`.
    // With `battleScene`: steps until the entry point has prepared the battle (fails the test when it does not).
    void WaitForBattlePrepare(int maxFrames = 600) {
        ASSERT_TRUE(StepUntil([this] { return Phase() != BattlePhase::Initializing; }, maxFrames)) << Errors();
    }
    // A finger's press and release on the middle of `target`, at its point on the screen, as a player's tap.
    void Tap(const Engine::Transform* target) {
        ASSERT_NE(target, nullptr);
        // The outermost canvas decides how the screen sees it; nested ones only sort.
        const Engine::Canvas* canvas = nullptr;
        for (const Engine::Transform* t = target; t; t = t->Parent())
            if (const auto* c = t->GetGameObject()->GetComponent<Engine::Canvas>()) canvas = c;
        const Engine::Camera* camera =
            canvas && canvas->Mode() == Engine::Canvas::RenderMode::ScreenSpaceCamera ? canvas->WorldCamera() : nullptr;
        const Engine::Vector2 p = Engine::RectTransformUtility::WorldToScreenPoint(camera, target->Position());
        Engine::PointerInput::Inject(Engine::PointerAction::Down, 0, {p.x, p.y});
        Engine::PointerInput::Inject(Engine::PointerAction::Up, 0, {p.x, p.y});
        Step(2);
    }
    BattleBenchCombat& Combat() const { return *static_cast<BattleBenchScope*>(_scope.Get())->combatPieces; }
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

    // ---- combat (with `combat`)
    PlayerView* Player() const {
        const auto views = Live<PlayerView>();
        return views.empty() ? nullptr : views.front();
    }
    // Where an enemy stands on the ground, under the enemy root: level with the player, 570 canvas units ahead
    // (x 800 of the field).
    Engine::Vector2 EnemyStand() {
        const Engine::Vector3 player =
            Canvas()
                ->GetLocator(LocatorKind::EnemyRoot)
                ->InverseTransformPoint(Canvas()->GetLocator(LocatorKind::Player)->Position());
        return {player.x + 570.0f, player.y};
    }
    // A target `offset` canvas units from where an enemy stands, which the nearest-target seam knows from then on.
    BenchTarget* PlaceTarget(int damageableId, Engine::Vector2 offset) {
        const Engine::Vector2 stand = EnemyStand();
        BenchTarget* target = BenchTarget::Place(Canvas()->GetLocator(LocatorKind::EnemyRoot), damageableId,
                                                 {stand.x + offset.x, stand.y + offset.y});
        Resolve<BenchTargets>()->Add(target);
        return target;
    }
    // Fires `count` attacks of the card at the nearest target, as the card activation does for a card from the
    // lane without buffs (its power, hit count, sounds, template, path and spin). Nothing without a target.
    void FireCard(int cardId, int count = 1) {
        const CardData::Ptr card = CardData::GetById(cardId);
        ASSERT_TRUE(card) << "no card " << cardId;
        auto player = Resolve<PlayerModel>();
        const std::optional<Engine::Vector3> target =
            Resolve<BenchTargets>()->NearestTargetPosition(player->GetPosition());
        if (!target) return;
        player->PlayAttack();
        auto data = std::make_shared<const AttackData>(static_cast<float>(card->Power), card->MaxHitCount, 0, 0, 0,
                                                       false, card->HitSoundId);
        for (int i = 0; i < count; ++i)
            LaunchAttack(
                PlayerAttackInitParam(Canvas()->GetLocator(LocatorKind::PlayerAttack), card->AttackAssetLabel,
                                      card->RotateSpeed, data, card->AttackType, card->MoveType, card->ActivateSoundId),
                *target);
    }
    // One attack at `target` (world), as the card activation launches it.
    void LaunchAttack(PlayerAttackInitParam param, Engine::Vector3 target) {
        Launch(Resolve<IPlayerAttackFactory>(), std::move(param), target).Forget();
    }
    const MasterManager& Masters() const { return *ApplicationManager::Instance()->MasterManager(); }
    // The error lines logged so far, one a line (for a failing expectation's message).
    std::string Errors() const {
        std::string text;
        for (const Engine::LogEntry& e : log.Entries())
            if (e.level == Engine::LogLevel::Error) text += e.message + "\n";
        return text;
    }

    // ---- the card lane (with `mainCanvas`)
    CardLaneModel& Lane() { return *_lane; }
    BattleDeckController& Deck() { return *_deck; }
    Engine::RectTransform* Locator(LocatorKind kind) const { return Canvas() ? Canvas()->GetLocator(kind) : nullptr; }
    // The deck level's timings, the deck built from the saved cards, the countdown started and ticked each frame.
    void StartLane() {
        _lane = Resolve<CardLaneModel>();
        _deck = Resolve<BattleDeckController>();
        const int level = SaveService().GetPlayerSaveData()->DeckLevel();
        const BattleDeckMasterRow* row = nullptr;
        for (const BattleDeckMasterRow& r : Masters().BattleDeckMaster()->Rows)
            if (r.Level == level) row = &r;
        ASSERT_NE(row, nullptr) << "no deck row for level " << level;
        _lane->SetTiming(std::make_shared<CardLaneTiming>(
            CardLaneTiming{row->NextCardInterval, row->LaneMoveTime, row->ToLaneTime, row->ToGraveyardTime,
                           row->ToDeckNextCardInterval, row->ToDeckTime}));
        Engine::Task<void> build = _deck->BuildDeckAsync({});
        build.Start();
        ASSERT_TRUE(host->RunUntil([&] { return build.IsCompleted(); }, 60)) << Errors();
        build.GetResult();
        _laneSubscription = _lane->StateChanged().Subscribe([this](CardLaneState state) {
            if (state == CardLaneState::AllInGraveyard) _deck->ReturnCardsToDeck();
            if (state == CardLaneState::AllInDeck) _lane->StartActivationTimerNow();
        });
        _lane->StartActivationTimer();
        _lane->SetRunning();
        _laneHook = runtime->AddHook(Engine::FramePhase::FrameUpdate, [this] {
            if (!laneTicking) return;
            _lane->TickActivationTimer(
                GameClocks::CardClock().DeltaTime(), [this] { _deck->InsertPendingCard(); },
                [this](int n) { _deck->StartLaneMove(n); });
        });
    }
    // Off stands for a phase other than Battling: the countdown is not ticked.
    bool laneTicking = true;

    // The battle's objects. Later battle code builds the scene here (or loads the real battle scene instead).
    static void BuildBattleScene(Engine::Scene& scene, const BattleStart& start) {
        auto* scope = Engine::GameObject::Create(kScopeObjectName)->AddComponent<BattleBenchScope>();
        scope->registrations = start.registrations;
        scope->combat = start.combat;
        if (start.combat) CombatLayers::Setup();
        if (start.mainCanvas) {
            // The battle scene brings the event system the screen's buttons need, unless one is running.
            if (!Engine::EventSystem::Current())
                Engine::EventSystem::SetCurrent(
                    Engine::GameObject::Create("EventSystem")->AddComponent<Engine::EventSystem>());
            Engine::GameObject* screen =
                Engine::AssetSystem::Current().InstantiateAsync(MainCanvasAssets::MainCanvasKey).WaitForCompletion();
            scope->mainCanvas = screen ? screen->GetComponentInChildren<MainCanvas>(true) : nullptr;
            if (MainCanvas* canvas = scope->mainCanvas.Get()) {
                // As in the battle scene, the boss challenge puts its own view on the HUD button.
                BossChallengeAssets::AttachHudButton(*canvas);
                scope->combatPieces->Build(*canvas);
            }
        }
        for (const SceneObjects& build : start.objects) build(scene);
    }

private:
    static Engine::Task<void> Launch(std::shared_ptr<IPlayerAttackFactory> factory, PlayerAttackInitParam param,
                                     Engine::Vector3 target) {
        Engine::Task<PlayerAttackCreation> create = factory->CreateAsync(std::move(param), Engine::CancellationToken{});
        PlayerAttackCreation made = co_await create;
        made.first->SetTargetPosition(target);
    }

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

    void Boot(bool battleScene) {
        using BrelFramework::Fw::FrameworkAssets;
        FrameworkAssets::Register(Catalog());
        Engine::RegisterSpriteAssetType(Catalog());
        GameServicesAssets::Register(Catalog());
        if (battleScene) {
            BattleSceneAssets::Register(Catalog());
            BossChallengeSceneAssets::Register(Catalog());
        } else {
            MainCanvasAssets::Register(Catalog());
            CombatAssets::Register(Catalog());
            EnemyAssets::Register(Catalog());
            CardsAssets::Register(Catalog());
            CardListAssets::Register(Catalog());
            BattleCardAssets::Register(Catalog());
        }
        // The performance monitor too: the mediation manager's periodic log (every 30 s of game time) needs it.
        WriteProjectSettings({FrameworkAssets::SceneManagerKey, FrameworkAssets::PerformanceMonitorKey,
                              FrameworkAssets::FirebaseAppKey, FrameworkAssets::MediationManagerKey,
                              FrameworkAssets::RemoteConfigKey, GameServicesAssets::SoundManagerKey,
                              GameAppAssets::ApplicationManagerKey});
        Engine::AssetSystem& system = Engine::AssetSystem::Current();
        Engine::Scene* boot = system.LoadSceneAsync(FrameworkAssets::BootScene, true).WaitForCompletion();
        ASSERT_NE(boot, nullptr);
        system.MarkPersistent(boot);
        ASSERT_NE(BrelFramework::Fw::Context::Instance(), nullptr) << BrelFramework::Fw::Context::BootError();
        GameAppAssets::CreatePersistentObjects();
        ASSERT_TRUE(host->RunUntil([] { return ApplicationManager::IsInitialized(); }, 120)) << Errors();
    }

    void LoadBattleScene(const BattleStart& start) {
        const bool boss = start.bossChallenge != 0;
        const char* sceneName = boss                ? BossChallengeSceneAssets::BossChallengeScene
                                : start.battleScene ? BattleSceneAssets::BattleScene
                                                    : kSceneName;
        if (boss)
            Engine::LifetimeScope::ApplicationRoot()
                ->Resolver()
                ->Resolve<BossChallengeKeyModel>()
                ->SelectedChallengeId = start.bossChallenge;
        if (!start.battleScene)
            Catalog().AddScene(kSceneName, [start](Engine::Scene& scene) { BuildBattleScene(scene, start); });
        Engine::Task<void> load = ApplicationManager::Instance()->LoadScene(sceneName);
        load.Start();
        ASSERT_TRUE(host->RunUntil([&] { return load.IsCompleted(); }, 300)) << Errors();
        load.GetResult();
        _scene = runtime->GetSceneByName(sceneName);
        ASSERT_NE(_scene, nullptr);
        Engine::GameObject* scopeObject =
            Engine::GameObject::Find(boss ? BossChallengeSceneAssets::ScopeObjectName : kScopeObjectName);
        ASSERT_NE(scopeObject, nullptr);
        _scope = scopeObject->GetComponent<Engine::LifetimeScope>();
        ASSERT_TRUE(_scope && _scope->IsBuilt()) << Errors();
        _phase = Resolve<BattlePhaseModel>();
        if (MainCanvas* canvas = Canvas(); canvas && !start.battleScene)
            Combat().BindPlayer(*canvas, Resolve<PlayerModel>());
        _saveData = Engine::LifetimeScope::ApplicationRoot()->Resolver()->Resolve<SaveDataService>();
    }

    // The entry point's restore and player set-up, for the bench's own scene.
    void RestoreSavedRun(const BattleStart& start) {
        _saveData->LoadSaveData();
        const auto battle = _saveData->GetBattleSaveData();
        _phase->Setup(battle->CurrentAreaId(), battle->CurrentStageId(), battle->CurrentWaveNo(),
                      battle->GameOverCount(), battle->AutoReviveCount());
        if (!start.combat) return;
        const auto* base = Masters().PlayerMaster() ? Masters().PlayerMaster()->GetRowAt(0) : nullptr;
        const int maxHp = base ? base->Hp : 100;
        Resolve<PlayerModel>()->SetupHp(maxHp, static_cast<float>(maxHp));
        Engine::Task<void> player = Resolve<IPlayerFactory>()->CreateAsync(
            PlayerInitParam(Canvas()->GetLocator(LocatorKind::Player)), Engine::CancellationToken{});
        player.Start();
        ASSERT_TRUE(host->RunUntil([&] { return player.IsCompleted(); }, 60)) << Errors();
        player.GetResult();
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
    std::shared_ptr<CardLaneModel> _lane;
    std::shared_ptr<BattleDeckController> _deck;
    Engine::DisposablePtr _laneSubscription;
    Engine::Runtime::HookId _laneHook = 0;
};

}  // namespace Testing
