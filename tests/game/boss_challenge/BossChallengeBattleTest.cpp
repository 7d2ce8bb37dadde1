// The boss challenge scene as the menu starts it: the set-up from the save and the level's row, the walk under the
// warning, the fight, and both ends (the reward saved and the defeated banner, or the game over with its one
// revive), each back to the battle scene; and the levels the scene cannot fight.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/json/Json.h"
#include "framework/core/PrefsStore.h"
#include "game/app/SaveData.h"
#include "game/battle/AutoRevivePopupModel.h"
#include "game/battle_menus/GameOverModel.h"
#include "game/battle_shared/BossHpGaugeModel.h"
#include "game/boss_challenge/BossChallengeBattleFlow.h"
#include "game/boss_challenge/BossChallengeSceneAssets.h"
#include "game/boss_challenge/BossDefeatedModel.h"
#include "game/boss_challenge/BossHpGaugeView.h"
#include "game/boss_challenge/BossWarningModel.h"
#include "game/combat/AttackData.h"
#include "game/combat/EnemyView.h"
#include "game/combat/IEnemyService.h"
#include "game/services/LoadingScreenView.h"
#include "support/BattleBench.h"
#include "support/TempFolder.h"

namespace {

using Testing::BattleData;

// Runs the boss challenge scene on the shipped data. A fatal assertion in a helper leaves only
// that helper, so the start helpers check HasFatalFailure after each call that may fail and do not
// carry on with a half-built scene.
class BossChallengeBattleTest : public Testing::BattleBench {
protected:
    // Any start options the caller gives are kept, but the level and the data set are overwritten
    // here. This returns before the fight, and so also serves the levels that cannot be fought.
    void StartChallenge(int level, Testing::BattleStart start = {}) {
        start.bossChallenge = level;
        start.data = BattleData::Shipped;
        Start(start);
        ASSERT_FALSE(HasFatalFailure());
    }
    // Goes on from StartChallenge through the preparation and the walk, and returns once the phase
    // is Battling. The wait is capped at 300 frames, and the logged errors are added to the
    // failure.
    void StartFight(int level, Testing::BattleStart start = {}) {
        StartChallenge(level, std::move(start));
        ASSERT_FALSE(HasFatalFailure());
        WaitForBattlePrepare();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(StepUntil([this] { return Phase() == BattlePhase::Battling; }, 300)) << Errors();
    }
    // ActiveInHierarchy also takes in the parents, so a widget under a hidden parent counts as not
    // shown. A null component counts as not shown too.
    bool Shown(const Engine::Component* c) const { return c && c->GetGameObject()->ActiveInHierarchy(); }
    // The battle scene has replaced the boss challenge scene and its flow has started.
    bool BackInBattle() const {
        // All three are needed, because a scene change takes several steps: the new scene must be
        // there, the old one gone, and the object with the battle's scope created.
        return runtime->GetSceneByName(BattleSceneAssets::BattleScene) &&
               !runtime->GetSceneByName(BossChallengeSceneAssets::BossChallengeScene) &&
               Engine::GameObject::Find("BattleLifetimeScope");
    }
    // The save document as stored, not as held in memory.
    Engine::Json Stored() const {
        // With nothing stored yet, the document stays as it was built and no parse is tried.
        Engine::Json doc;
        const auto text = BrelFramework::Fw::PrefsStore::GetString(SaveData::SaveDataKey);
        if (text) Engine::ParseJson(*text, doc);
        return doc;
    }
    void KillPlayer() {
        // The damage is set far above the player's HP so that one hit kills. The step after it
        // gives the battle a frame to react, and callers can check for the game over straight
        // away.
        Resolve<PlayerModel>()->ApplyDamage(AttackData(1.0e9f, SoundId::SE_WeaponHit));
        Step();
    }
};

TEST_F(BossChallengeBattleTest, AWonChallengeSavesItsTokensAndLevelThenGoesBackToTheBattle) {
    // The saved values are picked so that each later check can tell a change: 10 tokens owned and
    // 30 in total, level 1 as the highest, and 3 HP, which must not carry over into the challenge.
    StartFight(2, {.saveData = {{"_commonSaveData", {{"_ownCardToken", 10}, {"_totalCardToken", 30}}},
                                {"_recordSaveData", {{"_highestBossChallengeId", 1}}},
                                {"_playerSaveData", {{"_currentHp", 3}}}}});
    auto flow = Resolve<BossChallengeBattleFlow>();
    EXPECT_EQ(flow->ChallengeId(), 2);
    auto player = Resolve<PlayerModel>();
    EXPECT_FLOAT_EQ(player->GetHp(), player->MaxHp().Value()) << "every challenge starts at full HP";
    EXPECT_EQ(Live<EnemyView>().size(), 5u) << "the boss and its four escorts of level 2";
    EXPECT_EQ(Resolve<BossWarningModel>()->Visibility.Value(), BossWarningVisibility::Show) << "shown on the walk";
    EXPECT_EQ(Resolve<BossHpGaugeModel>()->Visibility.Value(), BossHpGaugeVisibility::Show);
    EXPECT_EQ(Resolve<CardLaneModel>()->State(), CardLaneState::Running);

    // The HUD: the deck list and the settings button, no other menu.
    MainCanvas* canvas = Canvas();
    ASSERT_NE(canvas, nullptr);
    EXPECT_FALSE(Shown(canvas->LevelUpMenuButtonView()));
    EXPECT_FALSE(Shown(canvas->CardBookButtonView()));
    EXPECT_FALSE(Shown(canvas->BossChallengeButtonView()));
    EXPECT_TRUE(Shown(canvas->ConfigButtonView()));
    ASSERT_TRUE(Shown(canvas->DeckButton()));

    auto tokens = Resolve<CardTokenModel>();
    auto banner = Resolve<BossDefeatedModel>();
    // One blow large enough to kill the boss and its escorts together, which ends the fight as a
    // win.
    Resolve<IEnemyService>()->DamageAllEnemies(1000000);
    ASSERT_TRUE(StepUntil([&] { return banner->Visibility.Value() == BossDefeatedVisibility::Show; }, 600)) << Errors();
    // Only the boss dropped: the row's reward, every token in the box before it was counted.
    EXPECT_EQ(tokens->GetValue(), 16);
    const Engine::Json stored = Stored();
    EXPECT_EQ(stored["_commonSaveData"]["_ownCardToken"], 16) << "saved before the banner";
    // The total rises by the same 6 as the owned tokens, from 30 to 36.
    EXPECT_EQ(stored["_commonSaveData"]["_totalCardToken"], 36);
    EXPECT_EQ(stored["_recordSaveData"]["_highestBossChallengeId"], 2);
    // With the fight won, the player can no longer be hurt and the card clock stands still while
    // the banner is up.
    EXPECT_TRUE(player->IsDamageBlocked());
    EXPECT_TRUE(GameClocks::CardClock().IsPaused());

    ASSERT_TRUE(StepUntil([this] { return BackInBattle(); }, 400)) << Errors();
    // The clocks outlive the scene, so a pause the challenge did not take back would keep the
    // cards frozen in the battle scene.
    EXPECT_FALSE(GameClocks::CardClock().IsPaused()) << "the challenge's pauses end with its scene";
    EXPECT_EQ(Errors(), "");
}

TEST_F(BossChallengeBattleTest, ALowerLevelWonKeepsTheHighestLevel) {
    StartFight(1, {.saveData = {{"_recordSaveData", {{"_highestBossChallengeId", 3}}}}});
    auto banner = Resolve<BossDefeatedModel>();
    Resolve<IEnemyService>()->DamageAllEnemies(1000000);
    ASSERT_TRUE(StepUntil([&] { return banner->Visibility.Value() == BossDefeatedVisibility::Show; }, 600));
    // Winning level 1 with 3 on record has to leave 3. The record moves up only, as from 1 to 2 in
    // the test above.
    EXPECT_EQ(Stored()["_recordSaveData"]["_highestBossChallengeId"], 3);
}

TEST_F(BossChallengeBattleTest, ADefeatOffersOneReviveAndTheSecondDefeatGoesBack) {
    // A run with one game over behind it is what makes the revive offer possible. The test with a
    // count of 0 shows the other side.
    StartFight(1, {.gameOverCount = 1,
                   .saveData = {{"_commonSaveData", {{"_ownCardToken", 10}}},
                                {"_recordSaveData", {{"_highestBossChallengeId", 0}}}}});
    auto player = Resolve<PlayerModel>();
    auto gameOver = Resolve<GameOverModel>();
    auto offer = Resolve<AutoRevivePopupModel>();

    KillPlayer();
    EXPECT_EQ(Phase(), BattlePhase::GameOver);
    EXPECT_EQ(gameOver->State.Value(), GameOverState::ShowDefeat);
    // The defeat pauses the combat clock and takes one normal speed request. Both have to be given
    // back on a revive, which the checks after the answer confirm.
    EXPECT_TRUE(GameClocks::CombatClock().IsPaused());
    EXPECT_EQ(GameTimeScale::NormalSpeedCount(), 1);
    // The offer comes up some frames after the defeat state, so it is waited for.
    ASSERT_TRUE(StepUntil([&] { return offer->Visibility.Value() == AutoRevivePopupVisibility::Show; }, 200));
    // The answer goes straight to the model, as if the player had accepted in the popup.
    offer->Answer(AutoReviveResult::Revived);
    Step(2);
    EXPECT_EQ(Phase(), BattlePhase::Battling);
    // The revive gives back half of the maximum HP, not all of it.
    EXPECT_FLOAT_EQ(player->GetHp(), player->MaxHp().Value() * 0.5f);
    // The revive is now counted, and the next defeat goes back to the battle without an offer.
    EXPECT_EQ(PhaseModel().AutoReviveCount(), 1);
    EXPECT_EQ(gameOver->State.Value(), GameOverState::Hide);
    EXPECT_FALSE(GameClocks::CombatClock().IsPaused());
    EXPECT_FALSE(GameClocks::CardClock().IsPaused());
    EXPECT_EQ(GameTimeScale::NormalSpeedCount(), 0);

    KillPlayer();
    EXPECT_EQ(Phase(), BattlePhase::GameOver);
    ASSERT_TRUE(StepUntil([this] { return BackInBattle(); }, 400)) << Errors();
    // The model was resolved before the scene change, so its last state can still be read after
    // the challenge scene is gone.
    EXPECT_EQ(offer->Visibility.Value(), AutoRevivePopupVisibility::Hide) << "no second offer";
    const Engine::Json stored = Stored();
    EXPECT_EQ(stored["_commonSaveData"]["_ownCardToken"], 10) << "nothing saved at a defeat";
    EXPECT_EQ(stored["_recordSaveData"]["_highestBossChallengeId"], 0);
    // The second defeat took a normal speed request as well. If it were left held, the battle
    // scene would run at normal speed whatever its base speed.
    EXPECT_EQ(GameTimeScale::NormalSpeedCount(), 0);
}

TEST_F(BossChallengeBattleTest, NoReviveIsOfferedBeforeTheFirstGameOverOfARun) {
    StartFight(1, {.gameOverCount = 0});
    auto offer = Resolve<AutoRevivePopupModel>();
    KillPlayer();
    ASSERT_TRUE(StepUntil([this] { return BackInBattle(); }, 400)) << Errors();
    // Same defeat as in the test above, but with no earlier game over the way back is taken
    // directly.
    EXPECT_EQ(offer->Visibility.Value(), AutoRevivePopupVisibility::Hide);
}

TEST_F(BossChallengeBattleTest, ALevelMissingFromTheDataShowsTheErrorScreenWhoseButtonGoesBackToTheBattle) {
    StartChallenge(99);
    ASSERT_TRUE(StepUntil([] { return Engine::GameObject::Find("ErrorScreen") != nullptr; }, 300)) << Errors();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "no level 99")) << Errors();
    Engine::GameObject* button = Engine::GameObject::Find("Retry");
    ASSERT_NE(button, nullptr);
    // The button object is named Retry, but here it leads back to the battle scene and does not
    // try the level again.
    Tap(button->GetTransform());
    ASSERT_TRUE(StepUntil([this] { return BackInBattle(); }, 400)) << Errors();
    // A step that began in any phase other than Initializing would show that the run had got
    // beyond its first phase.
    for (const Testing::PhaseStep& step : PhaseHistory())
        EXPECT_EQ(step.previous, BattlePhase::Initializing) << "the challenge never started";
}

// An enemy text that names no enemy, and one that names an enemy the data does not know.
class BossChallengeBrokenLevelTest : public BossChallengeBattleTest,
                                     public ::testing::WithParamInterface<const char*> {};

TEST_P(BossChallengeBrokenLevelTest, ShowsTheErrorScreenWhoseButtonGoesBackToTheBattle) {
    // Replaces the level table with a single row in which only the enemy text varies. The pieces
    // around the parameter end and begin with a JSON quote, so "9999:1" gives {"Rows": [{"ID": 1,
    // "Enemies": "9999:1", "BgId": 7, "Reward": 4}]}.
    const std::string table =
        std::string(R"({"Rows": [{"ID": 1, "Enemies": ")") + GetParam() + R"(", "BgId": 7, "Reward": 4}]})";
    StartChallenge(1, {.tables = {{"BossChallengeMaster", table}}});
    ASSERT_TRUE(StepUntil([] { return Engine::GameObject::Find("ErrorScreen") != nullptr; }, 300)) << Errors();
    EXPECT_GE(log.Count(Engine::LogLevel::Error), 1);
    // Half a second more, in which a fight that started late behind the error screen would change
    // the phase.
    Step(30);
    EXPECT_EQ(Phase(), BattlePhase::Initializing) << "no fight";
    Engine::GameObject* button = Engine::GameObject::Find("Retry");
    ASSERT_NE(button, nullptr);
    Tap(button->GetTransform());
    ASSERT_TRUE(StepUntil([this] { return BackInBattle(); }, 400)) << Errors();
}

INSTANTIATE_TEST_SUITE_P(Enemies, BossChallengeBrokenLevelTest, ::testing::Values("", "boss:x", "9999:1"));

// Data the set-up cannot start from: it says why on the error screen rather than staying behind the loading one,
// and its button goes back to the battle.
TEST_F(BossChallengeBattleTest, ASetUpThatFailsShowsTheErrorScreenThenGoesBackToTheBattle) {
    // A player table with no rows leaves the set-up without a player to build, while the level
    // itself is fine.
    StartChallenge(1, {.tables = {{"PlayerMaster", R"({"Rows":[]})"}}});
    ASSERT_TRUE(StepUntil([] { return Engine::GameObject::Find("ErrorScreen") != nullptr; }, 300)) << Errors();
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "The boss challenge could not start")) << Errors();
    ApplicationManager* app = ApplicationManager::Instance();
    // The loading screen and the processing mask both have to be off by now, so that the error
    // screen can be seen and its button tapped.
    EXPECT_FALSE(app->_loadingScreenView->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(app->_processingMask->ActiveSelf());
    EXPECT_EQ(Phase(), BattlePhase::Initializing) << "no fight";
    Engine::GameObject* button = Engine::GameObject::Find("Retry");
    ASSERT_NE(button, nullptr);
    Tap(button->GetTransform());
    EXPECT_TRUE(StepUntil([this] { return BackInBattle(); }, 400)) << Errors();
}

// A picture of the fight for a look: VESSIN_SHOTS=DIR writes it there.
TEST_F(BossChallengeBattleTest, TheBossFightDrawsWithItsGauge) {
    // Set before the scene starts, so that its layout is made for this portrait size.
    Engine::Screen::SetResolution(540, 960);
    StartFight(5, {.saveData = {{"_commonSaveData", {{"_ownMoney", 1250}, {"_ownCardToken", 12}}}}});
    ASSERT_FALSE(HasFatalFailure());
    KeepFrames();
    Step(200);  // the boss comes within reach
    // Enough to take a visible piece off the boss gauge without ending the fight.
    Resolve<IEnemyService>()->DamageAllEnemies(900);
    Step(20);  // the lost strip still draining
    const std::vector<BossHpGaugeView*> gauges = Live<BossHpGaugeView>();
    ASSERT_EQ(gauges.size(), 1u);
    EXPECT_TRUE(Shown(gauges.front()));
    const char* dir = std::getenv("VESSIN_SHOTS");
    const Testing::TempFolder folder;
    // Without the variable the picture goes to a temporary folder, so the drawing is still
    // exercised. The folder object is a local of the test and lives until after the picture has
    // been written.
    const std::filesystem::path out = dir ? std::filesystem::path(dir) : folder.Path();
    ASSERT_TRUE(RenderScreenshot((out / "BossFight.png").string()));
    // The picture is not compared with anything. The test fails only if it cannot be drawn or
    // written, or if an error was logged.
    EXPECT_EQ(Errors(), "");
}

}  // namespace
