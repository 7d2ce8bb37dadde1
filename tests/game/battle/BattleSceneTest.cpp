// The battle scene as the game starts it: the scope, the entry point's start-up from the save, the HUD and its
// menus, the frame tick and the scene's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/text/Localization.h"
#include "game/battle/AutoRevivePopupModel.h"
#include "game/battle/BattleEntryPoint.h"
#include "game/battle/IBattleDeckController.h"
#include "game/battle_menus/BattleSpeedModel.h"
#include "game/battle_menus/CarryOverModel.h"
#include "game/battle_menus/CarryOverView.h"
#include "game/battle_menus/LevelUpMenuAssets.h"
#include "game/battle_menus/LevelUpMenuModel.h"
#include "game/battle_menus/LevelUpMenuView.h"
#include "game/battle_menus/PlayerGrowthModel.h"
#include "game/battle_shared/BattlePlayTimeCounter.h"
#include "game/battle_shared/BossHpGaugeModel.h"
#include "game/boss_challenge/BossHpGaugeView.h"
#include "game/cards/ConfigModel.h"
#include "game/cards/MergeCardListModel.h"
#include "game/cards/MergeCardListView.h"
#include "game/cards/MergeTutorialView.h"
#include "game/combat/AttackData.h"
#include "game/combat/EnemyService.h"
#include "game/combat/EnemyView.h"
#include "game/combat/IEnemyService.h"
#include "game/services/InterstitialCountdownModel.h"
#include "game/services/LoadingScreenView.h"
#include "support/BattleBench.h"
#include "support/GoldenImage.h"
#include "support/TempFolder.h"

namespace {

using Testing::BattleData;

// Fixture for tests that run the whole battle scene: a test describes the save it wants, starts
// the scene with it and then steps frames and taps the HUD. The helpers below read the live scene
// anew at each call, so a result is good only for the frame it was taken in.
class BattleSceneTest : public Testing::BattleBench {
protected:
    // Takes the start by value and sets the scene flag and the data itself, so what a test passes
    // for these two is overwritten. It returns once the battle has reached its prepare phase; a
    // test whose start-up must fail cannot use it.
    void StartScene(Testing::BattleStart start) {
        start.battleScene = true;
        start.data = BattleData::Shipped;
        Start(start);
        // A fatal failure ends only the function it happens in, so this keeps the wait below from
        // running on a scene that did not start. The calling test itself goes on unless it asks
        // HasFatalFailure again.
        ASSERT_FALSE(HasFatalFailure());
        WaitForBattlePrepare();
    }
    // A null component counts as not shown, so an EXPECT_FALSE on it also passes when the canvas
    // has no such button. The whole parent chain must be active, not just the object itself.
    bool Shown(const Engine::Component* c) const { return c && c->GetGameObject()->ActiveInHierarchy(); }
    // The positions come in the order of the live list. Two snapshots are therefore equal only if
    // the same number of enemies stand at the same places in the same order.
    std::vector<Engine::Vector3> EnemyPositions() const {
        std::vector<Engine::Vector3> out;
        for (const EnemyView* enemy : Live<EnemyView>()) out.push_back(enemy->GetTransform()->Position());
        return out;
    }
    // Counts how often the phase was entered since the history began, not whether it is the
    // present one. This lets a test check a phase that has already passed; each matching step adds
    // 1, as the comparison yields 0 or 1.
    int Phases(BattlePhase phase) const {
        int n = 0;
        for (const Testing::PhaseStep& step : PhaseHistory()) n += step.next == phase;
        return n;
    }
};

TEST_F(BattleSceneTest, ANewPlayerWaitsBehindTheStartButtonWithOnlyTheDeckAndSettings) {
    StartScene({});
    EXPECT_EQ(Phase(), BattlePhase::BattlePrepare) << Errors();
    EXPECT_EQ(Resolve<LevelUpMenuModel>()->State.Value(), LevelUpMenuState::ShowStartButtonOnly);
    MainCanvas* canvas = Canvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_FALSE(Shown(canvas->LevelUpMenuButtonView()));
    EXPECT_FALSE(Shown(canvas->CardBookButtonView()));
    EXPECT_FALSE(Shown(canvas->BossChallengeButtonView()));
    EXPECT_TRUE(Shown(canvas->ConfigButtonView()));
    EXPECT_TRUE(Shown(canvas->DeckButton()));
    EXPECT_NE(Player(), nullptr) << "the knight stands at its anchor";
    EXPECT_EQ(Resolve<IBattleDeckController>()->GetCardIds().size(), 6u) << "the starting deck";
    EXPECT_FALSE(Live<EnemyView>().empty()) << "the first wave waits";
    EXPECT_FLOAT_EQ(Resolve<PlayerModel>()->GetHp(), Resolve<PlayerModel>()->MaxHp().Value()) << "a fresh run";

    // Nothing moves until the start button is pressed.
    Step(120);
    EXPECT_EQ(Phase(), BattlePhase::BattlePrepare);
    // The view is looked up only after the 120 idle frames, and exactly one must exist, since
    // front() is used right below.
    std::vector<LevelUpMenuView*> menus = Live<LevelUpMenuView>();
    ASSERT_EQ(menus.size(), 1u);
    Tap(menus.front()->StartButton()->GetButton()->GetTransform());
    // 180 frames are three seconds at 60 frames a second; StepUntil ends earlier if the fight
    // begins sooner. This is an upper limit, not a measured walking time.
    ASSERT_TRUE(StepUntil([this] { return Phase() == BattlePhase::Battling; }, 180)) << Errors();
    // The history shows the walk that lay between the prepare phase and the fight. Exactly one
    // entry means the tap started a single walk.
    EXPECT_EQ(Phases(BattlePhase::WaveMoving), 1);
    EXPECT_EQ(Resolve<CardLaneModel>()->State(), CardLaneState::Running) << Errors();
}

TEST_F(BattleSceneTest, ASavedRunResumesWhereItStoppedAndWalksStraightIn) {
    // The save holds card 1 twice, so the deck check also proves that duplicates survive loading.
    // The current HP is far from a full bar, so a start that refilled it would be noticed at the
    // 37 below.
    StartScene({.area = 2,
                .stage = 1,
                .wave = 3,
                .gameOverCount = 1,
                .saveData = {{"_battleSaveData", {{"_ownCardIds", {1, 1, 5, 9}}, {"_battleSpeedIndex", 1}}},
                             {"_commonSaveData", {{"_ownMoney", 500}, {"_totalMoney", 900}}},
                             {"_playerSaveData", {{"_currentHp", 37}, {"_hpLevel", 2}}}}});
    EXPECT_EQ(PhaseModel().AreaId(), 2);
    EXPECT_EQ(PhaseModel().WaveNo(), 3);
    std::vector<int> deck = Resolve<IBattleDeckController>()->GetCardIds();
    // The deck is shuffled on loading, so only its content can be compared. Sorting the copy gives
    // a fixed order such as 1, 1, 5, 9 and leaves the controller's own order alone.
    std::sort(deck.begin(), deck.end());
    EXPECT_EQ(deck, (std::vector<int>{1, 1, 5, 9})) << "the saved deck, shuffled";
    EXPECT_EQ(Resolve<MoneyModel>()->GetValue(), 500);
    EXPECT_EQ(Resolve<MoneyModel>()->GetTotal(), 900);
    EXPECT_FLOAT_EQ(Resolve<PlayerModel>()->GetHp(), 37.0f) << "a saved HP is kept";
    EXPECT_EQ(Resolve<PlayerGrowthModel>()->HpLevel(), 2);
    EXPECT_EQ(Resolve<BattleSpeedModel>()->SpeedIndex(), 1);
    // Has to be an ASSERT: the next line dereferences the optional.
    ASSERT_NE(Resolve<BattleEntryPoint>()->WaveInfo(), std::nullopt);
    EXPECT_EQ(Resolve<BattleEntryPoint>()->WaveInfo()->WaveNo, 3);
    EXPECT_EQ(Resolve<LevelUpMenuModel>()->State.Value(), LevelUpMenuState::Hide) << "no menu in mid-run";
    // Asked of the history, because the run does not stop in the prepare phase here and the
    // present phase may already be a later one.
    EXPECT_EQ(Phases(BattlePhase::WaveMoving), 1) << "the walk starts at once";
    MainCanvas* canvas = Canvas();
    EXPECT_TRUE(Shown(canvas->LevelUpMenuButtonView())) << "after a game over every menu is there";
    EXPECT_TRUE(Shown(canvas->CardBookButtonView()));
    EXPECT_TRUE(Shown(canvas->BossChallengeButtonView()));
    ASSERT_TRUE(StepUntil([this] { return Phase() == BattlePhase::Battling; }, 180)) << Errors();
    Tap(canvas->CardBookButtonView()->GetButton()->GetTransform());
    EXPECT_TRUE(Resolve<CardBookModel>()->IsShown()) << "the HUD opens the card book";
    EXPECT_TRUE(GameClocks::CardClock().IsPaused());
}

TEST_F(BattleSceneTest, SavedGrowthLevelsBeyondTheTablesAreHeldToTheirLastRow) {
    // One level is far above its table and the other below the first level, so both ends of the
    // range are tried: 9999 becomes the highest HP level and -4 becomes 1.
    StartScene({.saveData = {{"_playerSaveData", {{"_hpLevel", 9999}, {"_deckLevel", -4}}}}});
    auto growth = Resolve<PlayerGrowthModel>();
    EXPECT_EQ(growth->HpLevel(), growth->MaxHpLevel());
    EXPECT_EQ(growth->DeckLevel(), 1);
    // Keeps the sum below meaningful: with a bonus of 0 the maximum HP would equal the base value
    // and the check would pass without any growth being applied.
    EXPECT_GT(growth->BonusHp(), 0) << "the last row's bonus";
    EXPECT_FLOAT_EQ(Resolve<PlayerModel>()->MaxHp().Value(),
                    static_cast<float>(Masters().PlayerMaster()->GetRowAt(0)->Hp + growth->BonusHp()));
}

// Data the check would refuse: the start-up says why on the error screen instead of hanging behind the loading one.
TEST_F(BattleSceneTest, AStartUpWithoutThePlayersBaseValuesShowsTheErrorScreen) {
    // Starts without StartScene, which would wait for a prepare phase that this start-up never
    // reaches. The replaced table parses well but has no rows, so it is the lack of a base row
    // that stops the start-up.
    Start({.data = BattleData::Shipped, .tables = {{"PlayerMaster", R"({"Rows":[]})"}}, .battleScene = true});
    ASSERT_FALSE(HasFatalFailure());
    ApplicationManager* app = ApplicationManager::Instance();
    ASSERT_TRUE(StepUntil([] { return Engine::GameObject::Find("ErrorScreen") != nullptr; }, 300)) << Errors();
    // The phase must not have moved on: a battle that failed to start may not look prepared to the
    // code that follows the phase.
    EXPECT_EQ(Phase(), BattlePhase::Initializing);
    EXPECT_NE(Errors().find("The battle could not start"), std::string::npos) << Errors();
    // Both covers must have been switched off, or the error screen would stand behind them.
    // ActiveSelf reads the object's own flag, so a hidden parent would not satisfy the check.
    EXPECT_FALSE(app->_loadingScreenView->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(app->_processingMask->ActiveSelf());
}

// The level-up rows' template fails to load: the menu opens without its rows, and its start button starts the run.
class BattleSceneBrokenRowsTest : public BattleSceneTest, public ::testing::WithParamInterface<int> {};

TEST_P(BattleSceneBrokenRowsTest, TheLevelUpMenuStillShowsItsStartButton) {
    // Registered before the scene starts, so that the throwing template is already in the
    // catalogue when the menu asks for its rows.
    Catalog().AddTemplate(LevelUpMenuAssets::LevelUpMenuItemKey,
                          []() -> Engine::GameObject* { throw std::runtime_error("no level-up row template"); });
    StartScene({.gameOverCount = GetParam()});
    ASSERT_FALSE(HasFatalFailure());
    // Filled in by the wait below and used after it, so the tap goes to the very view that was
    // found with its start button shown.
    LevelUpMenuView* menu = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
            // The list may still be empty while the menu is being made; taking front() without the
            // check would be undefined.
            const std::vector<LevelUpMenuView*> menus = Live<LevelUpMenuView>();
            menu = menus.empty() ? nullptr : menus.front();
            return menu && Shown(menu->StartButton());
        },
        120))
        << Errors();
    // The menu has to survive the failure, but not in silence: the exception's own text must reach
    // the error log.
    EXPECT_NE(Errors().find("no level-up row template"), std::string::npos) << Errors();
    Step(30);  // the fade lifts
    Tap(menu->StartButton()->GetButton()->GetTransform());
    EXPECT_TRUE(StepUntil([this] { return Phase() == BattlePhase::Battling; }, 180)) << Errors();
}

// Runs the test twice, for a player without a game over and for one with a single game over, since
// that count decides how much of the menu is offered.
INSTANTIATE_TEST_SUITE_P(GameOvers, BattleSceneBrokenRowsTest, ::testing::Values(0, 1));

TEST_F(BattleSceneTest, AnOpenMenuHoldsBothBattleClocksUntilItCloses) {
    // A run that starts in wave 2 walks in by itself, so the fight is reached without pressing the
    // start button.
    StartScene({.wave = 2});
    ASSERT_TRUE(StepUntil([this] { return Phase() == BattlePhase::Battling; }, 180)) << Errors();
    Tap(Canvas()->ConfigButtonView()->GetButton()->GetTransform());
    auto config = Resolve<ConfigModel>();
    ASSERT_TRUE(config->IsShown());
    EXPECT_TRUE(GameClocks::CombatClock().IsPaused());
    EXPECT_TRUE(GameClocks::CardClock().IsPaused());
    // Clears the sums gathered during the walk and the fight, so the check below covers just the
    // 30 frames stepped with the menu open. An exact 0.0 can be asked for because a held clock
    // adds nothing.
    ResetClockTotals();
    Step(30);
    EXPECT_EQ(Clocks().combat, 0.0);
    // Closes the menu through its model rather than with a tap, then gives the change two frames
    // to reach the clocks.
    config->Visibility.SetValue(ConfigVisibility::Hide);
    Step(2);
    EXPECT_FALSE(GameClocks::CombatClock().IsPaused());
    EXPECT_FALSE(GameClocks::CardClock().IsPaused());
}

TEST_F(BattleSceneTest, LeavingTheSceneWhilePausedLeavesRunningClocksAndNormalTime) {
    StartScene({.wave = 2});
    ASSERT_TRUE(StepUntil([this] { return Phase() == BattlePhase::Battling; }, 180)) << Errors();
    Tap(Canvas()->ConfigButtonView()->GetButton()->GetTransform());
    ASSERT_TRUE(GameClocks::CombatClock().IsPaused());
    // Pushed without a matching pop on purpose of the check below: the end of the scene has to
    // bring the count back to 0, as it has to release the clocks the open menu holds.
    GameTimeScale::PushNormalSpeed();
    // A weak pointer does not keep the old model alive across the reload. A raw pointer would not
    // do either, since a new model could be built at the freed address and look like the old one.
    const std::weak_ptr<BattlePhaseModel> oldPhase = Resolve<BattlePhaseModel>();

    // The task is a local that the wait reads by reference, so it has to live until the load is
    // done. Stepping frames is what carries it on.
    Engine::Task<void> reload = ApplicationManager::Instance()->LoadScene(BattleSceneAssets::BattleScene);
    reload.Start();
    ASSERT_TRUE(StepUntil([&] { return reload.IsCompleted(); }, 300)) << Errors();
    EXPECT_FALSE(GameClocks::CombatClock().IsPaused());
    EXPECT_FALSE(GameClocks::CardClock().IsPaused());
    EXPECT_EQ(GameTimeScale::NormalSpeedCount(), 0);
    // The new model is taken from the scope found after the reload, so the comparison does not
    // depend on what the fixture resolved for the old scene.
    Engine::GameObject* scope = Engine::GameObject::Find("BattleLifetimeScope");
    ASSERT_NE(scope, nullptr);
    auto fresh = scope->GetComponent<Engine::LifetimeScope>()->Resolver()->Resolve<BattlePhaseModel>();
    EXPECT_TRUE(oldPhase.expired() || oldPhase.lock() != fresh) << "the reload builds its own models";
}

TEST_F(BattleSceneTest, TheBattlePlayTimeCountsOnlyWhileFighting) {
    StartScene({.wave = 2, .saveData = {{"_commonSaveData", {{"_battlePlayTimeSecond", 100}}}}});
    auto counter = Resolve<BattlePlayTimeCounter>();
    EXPECT_LE(counter->Seconds(), 100) << "nothing counted before the fight";
    ASSERT_TRUE(StepUntil([this] { return Phase() == BattlePhase::Battling; }, 180)) << Errors();
    // 130 frames are 2.17 seconds, so two whole seconds must have been added to the saved 100,
    // with ten frames to spare.
    Step(130);
    EXPECT_GE(counter->Seconds(), 102);
    EXPECT_EQ(SaveService().GetCommonSaveData()->BattlePlayTimeSecond(), counter->Seconds())
        << "written into the loaded document, for the next save";
}

// The countdown to the next interstitial belongs to the whole run: a stage's reload carries it on.
TEST_F(BattleSceneTest, TheInterstitialCountdownRunsOnAcrossASceneReload) {
    StartScene({.wave = 2, .saveData = {{"_commonSaveData", {{"_playTimeSecond", 100000}}}}});
    // Resolved from the application's root scope, not the battle's, so the same model can be read
    // before and after the scene is replaced.
    auto countdown = Engine::LifetimeScope::ApplicationRoot()->Resolver()->Resolve<InterstitialCountdownModel>();
    ASSERT_TRUE(StepUntil([&] { return countdown->HasTimer(); }, 300)) << "the scheduler started\n" << Errors();
    const int interval = countdown->IntervalSeconds();
    ASSERT_GT(interval, 3);
    // Three seconds and five spare frames. The timer may have run a little before this point, so
    // the value is checked as at most interval - 3.
    Step(60 * 3 + 5);
    const int before = countdown->SecondsLeft.Value();
    EXPECT_LE(before, interval - 3) << "unscaled seconds count down";

    Engine::Task<void> reload = ApplicationManager::Instance()->LoadScene(BattleSceneAssets::BattleScene);
    reload.Start();
    ASSERT_TRUE(StepUntil([&] { return reload.IsCompleted(); }, 300)) << Errors();
    Step(60 * 2);
    // A countdown begun anew by the loaded scene would stand at about interval - 2 after these two
    // seconds, above the earlier reading of at most interval - 3, and fail here.
    EXPECT_LT(countdown->SecondsLeft.Value(), before) << "the new scene counts on from where the old one was";
    EXPECT_EQ(countdown->IntervalSeconds(), interval);
}

// No stand-ins: the lane's cards fell the wave's enemies, and the enemies' blows reach the knight.
TEST_F(BattleSceneTest, TheCardsFellTheEnemiesAndTheEnemiesHitTheKnight) {
    StartScene({.stage = 2});
    ASSERT_TRUE(StepUntil([this] { return Phase() == BattlePhase::Battling; }, 180)) << Errors();
    // The kill count belongs to the concrete service, not to the interface. The cast gives null if
    // something else is registered, so the ASSERT also proves that the real service runs.
    auto enemies = std::dynamic_pointer_cast<EnemyService>(Resolve<IEnemyService>());
    ASSERT_NE(enemies, nullptr);
    int hits = 0;
    // Subscribed before the first wait, so blows that land while the cards are still working on
    // their first kill count for the second wait too.
    Engine::DisposablePtr counting = Resolve<PlayerModel>()->Damaged().Subscribe([&](int) { ++hits; });
    EXPECT_TRUE(StepUntil([&] { return enemies->KilledCount() >= 1; }, 60 * 20)) << "a card's attack killed\n"
                                                                                 << Errors();
    EXPECT_TRUE(StepUntil([&] { return hits > 0; }, 60 * 30)) << "an enemy's blow landed\n" << Errors();
}

// A phone suspends a game sent away; the window does the same: hidden, the wave stands still (no knight dies
// unseen) and goes on once it shows again.
TEST_F(BattleSceneTest, AHiddenWindowHoldsTheBattleUntilItShowsAgain) {
    StartScene({.stage = 2, .wave = 2});
    ASSERT_TRUE(StepUntil([this] { return Phase() == BattlePhase::Battling; }, 180)) << Errors();
    Step(30);
    auto player = Resolve<PlayerModel>();
    const std::vector<Engine::Vector3> before = EnemyPositions();
    // Two empty lists would be equal, and the comparison after the hidden frames would then prove
    // nothing.
    ASSERT_FALSE(before.empty());
    const float hp = player->GetHp();
    const int playSeconds = Resolve<BattlePlayTimeCounter>()->Seconds();
    ResetClockTotals();

    host->SetVisible(false);
    // Five seconds' worth of frames are stepped while hidden. The unscaled clock must stand still
    // as well, or timers that ignore the game speed would run on unseen.
    Step(300);
    EXPECT_EQ(Clocks().combat, 0.0);
    EXPECT_EQ(Clocks().unscaled, 0.0);
    EXPECT_EQ(EnemyPositions(), before);
    // Exact equality is meant, for the HP as for the positions: nothing may have been worked on at
    // all.
    EXPECT_EQ(player->GetHp(), hp);
    EXPECT_EQ(Resolve<BattlePlayTimeCounter>()->Seconds(), playSeconds);
    EXPECT_EQ(Phase(), BattlePhase::Battling);

    host->SetVisible(true);
    Step(120);
    // 120 frames are 2.0 seconds, with a tolerance of three frames. The hidden five seconds must
    // not be made up for, which would give about 7.
    EXPECT_NEAR(Clocks().combat, 2.0, 0.05);
    EXPECT_NE(EnemyPositions(), before) << "the wave goes on";
    EXPECT_EQ(Errors(), "");
}

// The boss stage lost: the keep-cards window and its dim lie over everything of the battle, the boss gauge among it
// (VESSIN_UPDATE_GOLDEN=1 writes the kept picture anew; VESSIN_SHOT_DIR keeps the drawn frame).
TEST_F(BattleSceneTest, TheKeepCardsWindowCoversTheBossStage) {
    if (const char* shipped = std::getenv("VESSIN_ASSETS")) Engine::Localization::Current().SetAssetsRoot(shipped);
    // Set before the scene starts, so that its canvases are laid out at the size the kept picture
    // is compared at.
    Engine::Screen::SetResolution(540, 960);
    StartScene({.stage = 3, .wave = 3, .gameOverCount = 1, .autoReviveCount = 1});
    ASSERT_FALSE(HasFatalFailure());
    KeepFrames();
    auto gauge = Resolve<BossHpGaugeModel>();
    ASSERT_TRUE(StepUntil([&] { return gauge->Visibility.Value() == BossHpGaugeVisibility::Show; }, 600)) << Errors();
    ASSERT_TRUE(StepUntil([this] { return Phase() == BattlePhase::Battling; }, 300)) << Errors();
    Step(60);
    auto player = Resolve<PlayerModel>();
    // The block is lifted first so that the blow is not held off; its power is far beyond the
    // knight's HP, so this single blow ends the run.
    player->SetDamageBlocked(false);
    player->ApplyDamage(AttackData(1.0e7f, SoundId::SE_ButtonPush));

    auto merge = Resolve<MergeCardListModel>();
    ASSERT_TRUE(StepUntil([&] { return merge->Visibility.Value() == MergeCardListVisibility::Show; }, 400)) << Errors();
    Step(60);
    // The tutorial may or may not be up, so it is tapped away only where it shows; the list's
    // close button is pressed after that.
    for (MergeTutorialView* tutorial : Live<MergeTutorialView>())
        if (Shown(tutorial)) Tap(tutorial->OkButton()->GetButton()->GetTransform());
    Step(30);
    Tap(Live<MergeCardListView>().front()->CloseButton()->GetButton()->GetTransform());
    auto carry = Resolve<CarryOverModel>();
    ASSERT_TRUE(StepUntil([&] { return carry->State.Value() != CarryOverState::Hide; }, 120)) << Errors();
    Step(60);
    const std::vector<BossHpGaugeView*> gauges = Live<BossHpGaugeView>();
    ASSERT_EQ(gauges.size(), 1u);
    // The gauge has to be active still. Were it hidden, the later comparison of frames with and
    // without it would pass for the wrong reason.
    ASSERT_TRUE(Shown(gauges.front()));
    const std::vector<CarryOverView*> windows = Live<CarryOverView>();
    ASSERT_EQ(windows.size(), 1u);
    ASSERT_TRUE(Shown(windows.front()));

    const Testing::TempFolder folder;
    const char* keep = std::getenv("VESSIN_SHOT_DIR");
    const std::filesystem::path dir = keep ? std::filesystem::path(keep) : folder.Path();
    const std::string shot = (dir / "BossStageCarryOver.png").string();
    ASSERT_TRUE(RenderScreenshot(shot));
    Testing::ImageDifference difference;
    Testing::CompareWithGolden(shot, Testing::GoldenPath("game/battle/golden/BossStageCarryOver.png"), 48, difference);
    // The comparison can fail fatally inside its own function, and its result would then be of no
    // use here.
    if (HasFatalFailure()) return;
    // Fewer than one pixel in 200 may differ: at 540 by 960 that is a limit of 2592 of 518400.
    EXPECT_LT(difference.differing, difference.width * difference.height / 200);

    // Where the window's panel lies over the gauge, the gauge does not show at all.
    const auto frame = [&](const std::string& name) {
        Engine::DrawList list;
        auto& ui = runtime->GetService<Engine::UiSystem>();
        // The canvases are updated by hand because no frame is stepped between the two pictures.
        // Time stands still, and switching the gauge off is the only change that can show.
        ui.UpdateCanvases();
        ui.BuildDrawList(list);
        const std::string path = (folder.Path() / name).string();
        // EXPECT rather than ASSERT, since this lambda returns a value and a fatal assertion can
        // only leave a void function.
        EXPECT_TRUE(Engine::HeadlessBackend::WritePng(list, Engine::Screen::Width(), Engine::Screen::Height(),
                                                      Engine::Color::Black(), path));
        return Engine::Texture::Load(path);
    };
    const auto withGauge = frame("with.png");
    gauges.front()->GetGameObject()->SetActive(false);
    const auto withoutGauge = frame("without.png");
    ASSERT_TRUE(withGauge && withoutGauge);
    const Engine::Camera* camera = Canvas()->GetComponent<Engine::Canvas>()->EventCamera();
    // Corners 0 and 2 lie diagonally opposite, so halfway between them is the gauge's centre,
    // which the camera then turns into a screen point.
    const auto corners = gauges.front()->GetRectTransform()->GetWorldCorners();
    const Engine::Vector2 centre = camera->WorldToScreenPoint((corners[0] + corners[2]) * 0.5f).XY();
    int differing = 0;
    // Takes 21 samples, ten pixels apart, along a horizontal line through the centre. With the
    // centre at x = 270 they run from 170 to 370.
    for (int dx = -100; dx <= 100; dx += 10) {
        const size_t x = static_cast<size_t>(centre.x) + dx;
        // Pictures keep their top row first.
        const size_t y = static_cast<size_t>(Engine::Screen::Height() - centre.y);
        // Four bytes a pixel, row after row. For a width of 540, the pixel at x = 20, y = 10
        // starts at (10 * 540 + 20) * 4 = 21680; only its three colour bytes are compared, not the
        // alpha.
        const size_t i = (y * static_cast<size_t>(withGauge->Width()) + x) * 4;
        for (size_t c = 0; c < 3; ++c) differing += withGauge->Pixels()[i + c] != withoutGauge->Pixels()[i + c];
    }
    EXPECT_EQ(differing, 0) << "the gauge shows through the window";
    EXPECT_EQ(Errors(), "");
}

}  // namespace
