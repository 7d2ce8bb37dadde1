// The run carried from wave to wave and stage to stage by the battle scene's entry point, with its save points,
// and the game over with its revive offer, carry-over and restart. The menus the flow waits on are answered
// through their models.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "framework/core/PrefsStore.h"
#include "game/app/BgmSwitcher.h"
#include "game/app/BossChallengeKeyModel.h"
#include "game/app/SaveData.h"
#include "game/battle/AutoRevivePopupModel.h"
#include "game/battle/BattleDeckController.h"
#include "game/battle/BattleEntryPoint.h"
#include "game/battle/IBattleDeckController.h"
#include "game/battle_menus/CardPickupModel.h"
#include "game/battle_menus/CardPickupView.h"
#include "game/battle_menus/CarryOverModel.h"
#include "game/battle_menus/GameOverModel.h"
#include "game/battle_menus/LevelUpMenuView.h"
#include "game/boss_challenge/BossChallengeSceneAssets.h"
#include "game/boss_challenge/BossDefeatedModel.h"
#include "game/boss_challenge/BossWarningModel.h"
#include "game/cards/CardListAssets.h"
#include "game/cards/MergeCardListModel.h"
#include "game/cards/MergeCardListView.h"
#include "game/cards/MergeTutorialView.h"
#include "game/combat/AttackData.h"
#include "game/combat/EnemyAssets.h"
#include "game/combat/EnemyModel.h"
#include "game/combat/EnemyService.h"
#include "game/combat/IEnemyService.h"
#include "game/master/MasterLimits.h"
#include "support/BattleBench.h"

namespace {

using Testing::BattleData;

// Tests share one way of working: StartScene brings up the battle scene on the shipped data,
// StepUntil and the helpers built on it advance frames until a condition holds, and the menus are
// answered through their models or by taps. Progress is then checked in the scene's models and in
// the stored document. Once a scene is replaced, a test has to resolve from the new scope's
// resolver, which Load and CurrentScene return.
class BattleFlowTest : public Testing::BattleBench {
protected:
    // Takes the start by value and overwrites its scene flag and data set, so a test names just
    // the stage, wave and save it cares about. A fatal failure in here returns from this helper
    // alone; a caller that must not go on has to check HasFatalFailure itself.
    void StartScene(Testing::BattleStart start) {
        start.battleScene = true;
        start.data = BattleData::Shipped;
        Start(start);
        ASSERT_FALSE(HasFatalFailure());
        WaitForBattlePrepare();
    }
    // The document as the store holds it now.
    static Engine::Json Saved() {
        // A store without the key reads as an empty document. The document is parsed afresh on
        // each call, so a copy kept in a variable does not follow later saves, and a wait on the
        // save has to call this inside its condition.
        Engine::Json doc = Engine::Json::object();
        Engine::ParseJson(BrelFramework::Fw::PrefsStore::GetString(SaveData::SaveDataKey).value_or("{}"), doc);
        return doc;
    }
    template <class T>
    std::shared_ptr<T> Scene() {
        return Resolve<T>();
    }
    // The condition looks at the phase standing now, so it cannot find one that has already been
    // left; Count reads the history for that. At 60 frames a second the default of 900 frames is
    // 15 s.
    bool ReachPhase(BattlePhase phase, int frames = 900) {
        return StepUntil([this, phase] { return Phase() == phase; }, frames);
    }
    // Every enemy falls as it comes, until the wave is over.
    bool WinWave() {
        auto enemies = Resolve<IEnemyService>();
        // Three phases count as won because the battle may have moved on past EnemyAllDead when
        // the condition is next looked at. A test that needs WaveEnd or CardPickup itself waits
        // for it afterwards.
        return StepUntil(
            [&] {
                // The blow is repeated on each check while the wave is fought, since enemies that
                // come in later are not touched by an earlier one. Outside Battling nothing is
                // hit.
                if (Phase() == BattlePhase::Battling) enemies->DamageAllEnemies(1000000);
                return Phase() == BattlePhase::EnemyAllDead || Phase() == BattlePhase::WaveEnd ||
                       Phase() == BattlePhase::CardPickup;
            },
            1200);
    }
    // Takes the first offered card, if the pickup asks.
    void AnswerPickup() {
        auto pickup = Resolve<CardPickupModel>();
        // Waits for the pickup window or for a phase that shows the flow has gone on without one,
        // so a wave with no pickup does not use up the 600 frames. The outcome is not asserted
        // here: after a timeout nothing is picked and the caller's next wait for a phase reports
        // it.
        StepUntil(
            [&] {
                return pickup->Visibility.Value() != CardPickupVisibility::Hide ||
                       Phase() == BattlePhase::WaveRebuild || Phase() == BattlePhase::WaveMoving ||
                       Phase() == BattlePhase::StageClear || Phase() == BattlePhase::CardMerge;
            },
            600);
        // Both conditions are needed: the window may have stayed hidden, and index 0 below needs
        // at least one candidate.
        if (pickup->Visibility.Value() != CardPickupVisibility::Hide && !pickup->CandidateCardIds.empty()) {
            // The 0 is the place in CandidateCardIds, so the card taken is the list's front. The
            // pick is reported first and the window hidden after it, which keeps a pick from
            // looking like a window closed without one.
            pickup->NotifyPicked(0, {}, {1, 1, 1});
            pickup->Hide();
        }
    }
    // A null component counts as not shown. Activity is read through the hierarchy, so a view
    // under an inactive parent is not shown either.
    bool Shown(const Engine::Component* c) const { return c && c->GetGameObject()->ActiveInHierarchy(); }
    // Fells the player of the scene the bench started. The damage block is lifted first, as it
    // could otherwise swallow the hit. The phase turns to GameOver within the call: tests check it
    // right after, without a step between.
    void Kill() {
        auto player = Resolve<PlayerModel>();
        player->SetDamageBlocked(false);
        player->ApplyDamage(AttackData(1.0e7f, SoundId::SE_ButtonPush));
    }
    // Counts how many times a phase was entered, by the `next` side of each recorded step, so
    // phases that have come and gone are found too.
    int Count(BattlePhase phase) const {
        return static_cast<int>(std::count_if(PhaseHistory().begin(), PhaseHistory().end(),
                                              [phase](const Testing::PhaseStep& s) { return s.next == phase; }));
    }
    // The scope of the scene now running (the battle's or the boss challenge's), once it is built.
    std::shared_ptr<Engine::IObjectResolver> CurrentScene(const char* scopeName = kScopeObjectName) {
        Engine::LifetimeScope* scope = nullptr;
        // The object is looked up again on each check, because it may not exist yet, or may exist
        // before its scope is built. If no such object turns up in 300 frames the result is null,
        // which callers assert on.
        StepUntil(
            [&] {
                Engine::GameObject* object = FindObject(scopeName);
                scope = object ? object->GetComponent<Engine::LifetimeScope>() : nullptr;
                return scope && scope->IsBuilt();
            },
            300);
        return scope ? scope->Resolver() : nullptr;
    }
    // Loads `scene` in place of the running one: what it knows of the run comes from the store alone, as after
    // the game was closed and started again.
    std::shared_ptr<Engine::IObjectResolver> Load(const char* scene, const char* scopeName = kScopeObjectName) {
        // Taken before the load starts. The reference turns false once the scope it points to is
        // destroyed, which is how the end of the old scene is noticed.
        const Engine::Ref<Engine::LifetimeScope> old = SceneScope();
        Engine::Task<void> load = ApplicationManager::Instance()->LoadScene(scene);
        load.Start();
        // Waiting for the task alone would not do: when the battle scene replaces itself both
        // scopes have the same object name, and a lookup by name could find the old one. With the
        // old scope gone, CurrentScene can find just the new one.
        if (!StepUntil([&] { return load.IsCompleted() && !old; }, 300)) return nullptr;
        return CurrentScene(scopeName);
    }
    // Stands for closing and reopening the game in the middle of a run. Objects resolved before
    // this call belong to the old scene, so tests go on with the resolver it returns.
    std::shared_ptr<Engine::IObjectResolver> Restart() { return Load(BattleSceneAssets::BattleScene); }
    // The same blow as Kill, for a player resolved from a scene that was loaded later, which the
    // caller passes in.
    static void Fell(PlayerModel& player) {
        player.SetDamageBlocked(false);
        player.ApplyDamage(AttackData(1.0e7f, SoundId::SE_ButtonPush));
    }
};

// Follows the save through a whole stage: after waves 1 and 2 it names the next wave, at the merge
// list it still names the finished stage, and after the list closes it holds stage 3, wave 1 and
// the merged deck.
TEST_F(BattleFlowTest, AStageOfThreeWavesSavesEachWaveThenMergesAndReloadsAtTheNextStage) {
    StartScene({.stage = 2, .saveData = {{"_commonSaveData", {{"_ownMoney", 40}}}}});
    for (int wave = 1; wave <= 3; ++wave) {
        ASSERT_TRUE(ReachPhase(BattlePhase::Battling)) << "wave " << wave << "\n" << Errors();
        ASSERT_TRUE(WinWave()) << "wave " << wave << "\n" << Errors();
        AnswerPickup();
        // The third wave is the stage's last, so no WaveMoving follows it; the flow goes to the
        // merge list, checked after the loop.
        if (wave < 3) {
            ASSERT_TRUE(ReachPhase(BattlePhase::WaveMoving)) << "wave " << wave << "\n" << Errors();
            const Engine::Json battle = Saved()["_battleSaveData"];
            // After wave 1 the save holds 2, after wave 2 it holds 3: a restart at this point
            // begins with the wave to come, not the one just won.
            EXPECT_EQ(battle["_currentWaveNo"], wave + 1) << "saved once the next wave stands";
            EXPECT_EQ(battle["_currentStageId"], 2);
            // The run began with 40 coins. The kills may add to them by an amount this test does
            // not fix, so it checks a lower bound.
            EXPECT_GE(Saved()["_commonSaveData"]["_ownMoney"].get<int>(), 40) << "the kills' coins are kept";
            EXPECT_EQ(Saved()["_recordSaveData"]["_highestWaveNo"], wave + 1);
        }
    }
    ASSERT_TRUE(ReachPhase(BattlePhase::CardMerge)) << Errors();
    auto merge = Resolve<MergeCardListModel>();
    EXPECT_EQ(merge->Visibility.Value(), MergeCardListVisibility::Show);
    EXPECT_EQ(Saved()["_battleSaveData"]["_currentStageId"], 2) << "nothing of the stage's end is saved yet";
    std::vector<int> merged = merge->CardIds;
    ASSERT_FALSE(merged.empty());
    // Shortening the list makes it differ from the deck that was played, so the final check can
    // tell that the save took the list handed to Hide and not the old deck.
    merged.pop_back();  // two cards became one
    // Must be taken before Hide, which sets the stage change going; the wait below needs a
    // reference to the scope that is about to be destroyed.
    const Engine::Ref<Engine::LifetimeScope> oldScope = SceneScope();
    merge->Hide(merged);
    ASSERT_TRUE(ReachPhase(BattlePhase::NextStage)) << Errors();
    ASSERT_TRUE(StepUntil([&] { return !oldScope; }, 600)) << "the scene reloads\n" << Errors();

    const Engine::Json battle = Saved()["_battleSaveData"];
    EXPECT_EQ(battle["_currentAreaId"], 1);
    EXPECT_EQ(battle["_currentStageId"], 3);
    EXPECT_EQ(battle["_currentWaveNo"], 1);
    EXPECT_EQ(battle["_ownCardIds"].get<std::vector<int>>(), merged) << "the deck after merging";
    EXPECT_EQ(Errors(), "");
}

// Stage 3, wave 3 of the first area is the boss wave. The test follows the order of its signs: the
// warning is up once the battle is prepared, the boss music plays by the time fighting starts, and
// the banner shows at WaveEnd.
TEST_F(BattleFlowTest, ABossWaveWarnsStopsTheMusicFightsToItsOwnAndHoldsTheBannerTwoSeconds) {
    StartScene({.stage = 3, .wave = 3});
    EXPECT_EQ(Resolve<BossWarningModel>()->Visibility.Value(), BossWarningVisibility::Show);
    ASSERT_TRUE(ReachPhase(BattlePhase::Battling)) << Errors();
    // The music switcher is resolved from the application's root scope, not the battle's.
    auto bgm = Engine::LifetimeScope::ApplicationRoot()->Resolver()->Resolve<BgmSwitcher>();
    EXPECT_EQ(bgm->CurrentBgm(), BgmId::BGM_BossBattle);
    ASSERT_TRUE(WinWave()) << Errors();
    // WinWave may already return at EnemyAllDead, so WaveEnd is waited for separately; the frame
    // count taken below has to start there.
    ASSERT_TRUE(ReachPhase(BattlePhase::WaveEnd, 600)) << "the boss falls\n" << Errors();
    EXPECT_EQ(Resolve<BossDefeatedModel>()->Visibility.Value(), BossDefeatedVisibility::Show);
    const int waveEnd = Engine::Time::FrameCount();
    ASSERT_TRUE(ReachPhase(BattlePhase::CardPickup, 300)) << Errors();
    // At 60 frames a second 2 s are 120 frames; 3 frames of slack allow for the steps at which the
    // phases are noticed.
    EXPECT_NEAR(Engine::Time::FrameCount() - waveEnd, 120, 3) << "2 s of the banner";
}

// Stage 2 has no wave 9, so the flow has nothing to fight and goes straight to the stage's end.
// StageClear is looked for in the history, because CardMerge has already replaced it by the time
// the wait returns.
TEST_F(BattleFlowTest, ASavedWaveTheDataNoLongerHasEndsTheStage) {
    StartScene({.stage = 2, .wave = 9});
    ASSERT_TRUE(ReachPhase(BattlePhase::CardMerge, 60)) << Errors();
    EXPECT_EQ(Count(BattlePhase::WaveMoving), 0);
    EXPECT_EQ(Count(BattlePhase::StageClear), 1);
    EXPECT_EQ(Resolve<MergeCardListModel>()->Visibility.Value(), MergeCardListVisibility::Show);
}

// The data check refuses a wave without enemies; one that reaches the game is logged and ends as a won wave.
TEST_F(BattleFlowTest, AWaveWithoutEnemiesIsLoggedAndEnds) {
    const char* shipped = std::getenv("VESSIN_ASSETS");
    // Without the environment variable the path starts from this source file's folder and climbs
    // three levels, from tests/game/battle to the root that holds assets.
    std::ifstream file(
        (shipped ? std::filesystem::path(shipped) : std::filesystem::path(__FILE__).parent_path() / "../../../assets") /
        "master" / "BattleStageMaster.json");
    std::stringstream text;
    text << file.rdbuf();
    Engine::Json stages = Engine::Json::parse(text.str());
    // Just the row of area 1, stage 2, wave 1 loses its enemies. Wave 2 keeps its own, so the run
    // has somewhere to go on to at the end of the test.
    for (Engine::Json& row : stages["Rows"])
        if (row["AreaId"] == 1 && row["StageId"] == 2 && row["WaveNo"] == 1) row["Enemies"] = "";
    StartScene({.stage = 2, .tables = {{"BattleStageMaster", stages.dump()}}});
    // A failed assertion inside StartScene ends that helper, not this test, so the test stops
    // itself here.
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(ReachPhase(BattlePhase::Battling)) << Errors();
    // No blow is struck in this test: the empty wave has to end by itself. The history then shows
    // that it passed through the same phases as a won wave, each once.
    ASSERT_TRUE(ReachPhase(BattlePhase::CardPickup, 300)) << Errors();
    EXPECT_EQ(Count(BattlePhase::EnemyAllDead), 1);
    EXPECT_EQ(Count(BattlePhase::WaveEnd), 1);
    // The error is part of the expected result, which is why this test does not ask for an empty
    // error log at its end.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "names no enemy")) << Errors();
    AnswerPickup();
    ASSERT_TRUE(ReachPhase(BattlePhase::WaveMoving)) << Errors();
    EXPECT_EQ(Saved()["_battleSaveData"]["_currentWaveNo"], 2) << "the run goes on to the next wave";
}

// A reloaded scene finds every template loaded already: its menus must build as well as the first scene's.
TEST_F(BattleFlowTest, AfterTheStageReloadTheMenusStillOpen) {
    // Wave 9 does not exist in the stage, which brings the merge list, and with it the reload,
    // without a fight.
    StartScene({.stage = 2, .wave = 9, .gameOverCount = 1});
    ASSERT_TRUE(ReachPhase(BattlePhase::CardMerge, 60)) << Errors();
    auto merge = Resolve<MergeCardListModel>();
    const Engine::Ref<Engine::LifetimeScope> oldScope = SceneScope();
    merge->Hide(merge->CardIds);
    ASSERT_TRUE(StepUntil([&] { return !oldScope; }, 600)) << Errors();
    Engine::GameObject* scopeObject = nullptr;
    ASSERT_TRUE(StepUntil(
        [&] {
            scopeObject = Engine::GameObject::Find("BattleLifetimeScope");
            return scopeObject && scopeObject->GetComponent<Engine::LifetimeScope>()->IsBuilt();
        },
        300));
    auto scope = scopeObject->GetComponent<Engine::LifetimeScope>()->Resolver();
    // Everything from here on comes from the reloaded scene's resolver, as the models taken before
    // the reload belong to the destroyed scene.
    auto phase = scope->Resolve<BattlePhaseModel>();
    ASSERT_TRUE(StepUntil([&] { return phase->CurrentPhase() == BattlePhase::Battling; }, 600)) << Errors();
    MainCanvas* canvas = Engine::GameObject::Find("MainCanvas")->GetComponent<MainCanvas>();
    Tap(canvas->CardBookButtonView()->GetButton()->GetTransform());
    Step(30);
    EXPECT_TRUE(scope->Resolve<CardBookModel>()->IsShown());
    EXPECT_EQ(Errors(), "");
}

// With no earlier game over in the save, death leads past the revive offer to the merge list, then
// to the carry-over. Of the deck 1, 1, 5, 9 the test keeps card 5, so 1, 1 and 9 are sold.
TEST_F(BattleFlowTest, AFirstRunsDeathGoesToTheMergeListThenKeepsTheChosenCardsAndSellsTheRest) {
    StartScene(
        {.stage = 2,
         .saveData = {{"_battleSaveData", {{"_ownCardIds", {1, 1, 5, 9}}}}, {"_commonSaveData", {{"_ownMoney", 10}}}}});
    ASSERT_TRUE(ReachPhase(BattlePhase::Battling)) << Errors();
    Kill();
    ASSERT_EQ(Phase(), BattlePhase::GameOver);
    // The phase changes with the hit itself, while the popup's state and the clock are read after
    // one more frame.
    Step();
    EXPECT_EQ(Resolve<GameOverModel>()->State.Value(), GameOverState::Show);
    EXPECT_TRUE(GameClocks::CombatClock().IsPaused());
    auto merge = Resolve<MergeCardListModel>();
    ASSERT_TRUE(StepUntil([&] { return merge->Visibility.Value() == MergeCardListVisibility::Show; }, 300));
    EXPECT_EQ(Resolve<AutoRevivePopupModel>()->Visibility.Value(), AutoRevivePopupVisibility::Hide)
        << "no offer in a first run";

    auto carry = Resolve<CarryOverModel>();
    merge->Hide(merge->CardIds);
    // The carry-over gets its deck after the merge list closes. Choosing a card before the deck
    // has arrived would have nothing to choose from.
    ASSERT_TRUE(StepUntil([&] { return !carry->DeckCardIds().empty(); }, 60)) << Errors();
    // Read after the fight and before the sale, so coins from any kills are already in it and the
    // difference to the save is the sale alone.
    const int money = Resolve<MoneyModel>()->GetValue();
    // The limit is set before the card is selected, so the selection is made under a limit of one.
    carry->SetMaxKeepCount(1);
    carry->SelectCard(5);
    carry->State.SetValue(CarryOverState::Restart);
    // The count in the save serves as the sign that the restart was written; the checks below then
    // read a single copy of the document.
    ASSERT_TRUE(StepUntil([] { return Saved()["_battleSaveData"]["_gameOverCount"] == 1; }, 120)) << Errors();

    const Engine::Json saved = Saved();
    EXPECT_EQ(saved["_battleSaveData"]["_currentStageId"], 1);
    EXPECT_EQ(saved["_battleSaveData"]["_currentWaveNo"], 1);
    EXPECT_EQ(saved["_battleSaveData"]["_carryOverCardIds"].get<std::vector<int>>(), std::vector<int>{5});
    // A finished game over leaves -1 here, not the 0 that is saved while the game over is still
    // open, so the new run does not come up dead.
    EXPECT_EQ(saved["_playerSaveData"]["_currentHp"], -1);
    int sold = 0;
    for (int id : {1, 1, 9}) sold += CardData::GetById(id)->SellingPrice;
    // The expected sum is the money before the sale plus the price of card 1 twice and of card 9
    // once. Card 5, which was kept, must not be paid for.
    EXPECT_EQ(saved["_commonSaveData"]["_ownMoney"], money + sold);
    EXPECT_EQ(saved["_recordSaveData"]["_gameOverCount"], 1);
}

// The revive costs nothing but the run's one offer: HP comes back at half of the maximum, both
// clocks run again and the count goes to 1. The same player then dies a second time to show that
// no offer follows.
TEST_F(BattleFlowTest, AReturningPlayerIsOfferedOneReviveARun) {
    StartScene({.stage = 2, .gameOverCount = 1});
    ASSERT_TRUE(ReachPhase(BattlePhase::Battling)) << Errors();
    auto player = Resolve<PlayerModel>();
    const float maxHp = player->MaxHp().Value();
    Kill();
    auto offer = Resolve<AutoRevivePopupModel>();
    const int death = Engine::Time::FrameCount();
    ASSERT_TRUE(StepUntil([&] { return offer->Visibility.Value() == AutoRevivePopupVisibility::Show; }, 300));
    EXPECT_NEAR(Engine::Time::FrameCount() - death, 120, 3);
    // The count is 1 while the offer is open and must be back at 0 after the answer. A request
    // left standing would hold the battle's speed after the popup has gone.
    EXPECT_EQ(GameTimeScale::NormalSpeedCount(), 1);

    offer->Answer(AutoReviveResult::Revived);
    ASSERT_TRUE(ReachPhase(BattlePhase::Battling, 10)) << Errors();
    EXPECT_FLOAT_EQ(player->GetHp(), maxHp / 2.0f);
    EXPECT_FALSE(GameClocks::CombatClock().IsPaused());
    EXPECT_FALSE(GameClocks::CardClock().IsPaused());
    EXPECT_EQ(GameTimeScale::NormalSpeedCount(), 0);
    EXPECT_EQ(Resolve<GameOverModel>()->State.Value(), GameOverState::Hide);
    EXPECT_EQ(PhaseModel().AutoReviveCount(), 1);

    // The second death of the run gets no offer: the merge list opens 3 s later.
    Kill();
    auto merge = Resolve<MergeCardListModel>();
    // The count of frames begins again at the second death, so that the 3 s are measured from it
    // and not from the first.
    const int second = Engine::Time::FrameCount();
    ASSERT_TRUE(StepUntil([&] { return merge->Visibility.Value() == MergeCardListVisibility::Show; }, 300));
    EXPECT_NEAR(Engine::Time::FrameCount() - second, 180, 3);
    EXPECT_EQ(offer->Visibility.Value(), AutoRevivePopupVisibility::Hide);
}

// The offer comes 2 s after death and the merge list 1 s after it is declined. That adds up to the
// 3 s of a death without an offer, not counting the time the player takes to answer.
TEST_F(BattleFlowTest, DecliningTheReviveOpensTheMergeListASecondLater) {
    StartScene({.stage = 2, .gameOverCount = 1});
    ASSERT_TRUE(ReachPhase(BattlePhase::Battling)) << Errors();
    Kill();
    auto offer = Resolve<AutoRevivePopupModel>();
    ASSERT_TRUE(StepUntil([&] { return offer->Visibility.Value() == AutoRevivePopupVisibility::Show; }, 300));
    offer->Answer(AutoReviveResult::NoThanks);
    const int declined = Engine::Time::FrameCount();
    auto merge = Resolve<MergeCardListModel>();
    ASSERT_TRUE(StepUntil([&] { return merge->Visibility.Value() == MergeCardListVisibility::Show; }, 300));
    EXPECT_NEAR(Engine::Time::FrameCount() - declined, 60, 3);
    EXPECT_EQ(Phase(), BattlePhase::GameOver);
}

// The player's own road through the first stage: the start button, each wave's pickup (a card, then OK) and the
// merge list's OK, all tapped at their places on the screen.
TEST_F(BattleFlowTest, TheFirstStagePlaysThroughOnTaps) {
    StartScene({});
    std::vector<LevelUpMenuView*> menu = Live<LevelUpMenuView>();
    ASSERT_EQ(menu.size(), 1u);
    Step(30);  // the fade lifts
    Tap(menu.front()->StartButton()->GetButton()->GetTransform());
    for (int wave = 1; wave <= 3; ++wave) {
        ASSERT_TRUE(ReachPhase(BattlePhase::Battling)) << "wave " << wave << "\n" << Errors();
        ASSERT_TRUE(WinWave()) << Errors();
        auto pickup = Resolve<CardPickupModel>();
        ASSERT_TRUE(StepUntil([&] { return pickup->Visibility.Value() != CardPickupVisibility::Hide; }, 600))
            << Errors();
        CardPickupView* view = Live<CardPickupView>().front();
        // Waits for the three cards to exist before the time for their flight is allowed; a tap at
        // a card's place before it has landed could miss it.
        ASSERT_TRUE(StepUntil([&] { return view->CardRoot()->ChildCount() >= 3; }, 120));
        Step(60);  // the cards fly in
        auto* before = dynamic_cast<BattleDeckController*>(Resolve<IBattleDeckController>().get());
        ASSERT_NE(before, nullptr);
        // The waiting card is counted along with the deck. A fire that takes it in moves it from
        // one to the other and leaves the sum as it was, so the check after the pick does not
        // depend on when the lane fires. In wave 1 the sum goes from 6 to 7.
        const size_t deck = before->Cards().size() + (before->PendingCard() ? 1 : 0);
        // The first tap selects the card and the second confirms it. The window closing is then
        // the sign that the pick was taken.
        Tap(view->CardRoot()->GetChild(0));
        Tap(view->OkButton()->GetButton()->GetTransform());
        ASSERT_TRUE(StepUntil([&] { return pickup->Visibility.Value() == CardPickupVisibility::Hide; }, 120))
            << "the pick is taken\n"
            << Errors();
        ASSERT_TRUE(
            StepUntil([&] { return Phase() == BattlePhase::WaveMoving || Phase() == BattlePhase::CardMerge; }, 600))
            << Errors();
        // The picked card waits on the board until the lane's next fire takes it in.
        auto* controller = dynamic_cast<BattleDeckController*>(Resolve<IBattleDeckController>().get());
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->Cards().size() + (controller->PendingCard() ? 1 : 0), deck + 1) << "wave " << wave;
    }
    ASSERT_EQ(Phase(), BattlePhase::CardMerge);
    auto merge = Resolve<MergeCardListModel>();
    EXPECT_EQ(merge->CardIds.size(), 9u) << "six dealt, three picked";
    Step(60);
    const std::vector<MergeCardListView*> lists = Live<MergeCardListView>();
    ASSERT_EQ(lists.size(), 1u);
    MergeCardListView* list = lists.front();
    // The first stage's end explains merging once.
    const std::vector<MergeTutorialView*> tutorial = Live<MergeTutorialView>();
    ASSERT_EQ(tutorial.size(), 1u);
    ASSERT_TRUE(Shown(tutorial.front()));
    // The tutorial is closed first, since it is shown together with the list whose own button is
    // tapped next.
    Tap(tutorial.front()->OkButton()->GetButton()->GetTransform());
    Step(30);
    Tap(list->CloseButton()->GetButton()->GetTransform());
    ASSERT_TRUE(ReachPhase(BattlePhase::NextStage, 120)) << Errors();
    // The phase comes before the save, so the stored stage is waited for instead of being read at
    // once.
    ASSERT_TRUE(StepUntil([] { return Saved()["_battleSaveData"]["_currentStageId"] == 2; }, 300)) << Errors();
    EXPECT_EQ(Saved()["_battleSaveData"]["_ownCardIds"].size(), 9u);
}

// Wave 2-3-2 (106, 107, 104, 104) brings templates that wave 1 did not load, so it is made over several frames; a
// shot still flying from wave 1 fells its first enemy in the meantime.
TEST_F(BattleFlowTest, AnEnemyFelledWhileItsWaveIsStillBeingMadeCountsAndTheWaveEnds) {
    // The scene preloads every enemy; one whose preload failed is loaded when its wave comes, which leaves the
    // wave's first enemies on the field while the rest is still being made.
    Engine::AssetCatalog shipped;
    // The shipped templates are registered in a catalog of their own, from which the real harpy
    // builder is taken. The scene's catalog can then hold a version that wraps it.
    EnemyAssets::Register(shipped);
    const Engine::CatalogEntry* harpy = shipped.Find("Enemy/Harpy");
    ASSERT_NE(harpy, nullptr);
    // Has to be in place before StartScene, as the scene preloads its enemies while starting. The
    // builder is copied into the lambda, which keeps its own call count: the first call throws,
    // the second and later ones build the harpy.
    Catalog().AddTemplate("Enemy/Harpy", [build = harpy->buildTemplate, calls = 0]() mutable -> Engine::GameObject* {
        if (calls++ == 0) throw std::runtime_error("the harpy's preload fails");
        return build();
    });
    StartScene({.area = 2, .stage = 3});
    ASSERT_TRUE(ReachPhase(BattlePhase::Battling)) << Errors();
    ASSERT_TRUE(WinWave()) << Errors();
    AnswerPickup();
    auto enemies = std::dynamic_pointer_cast<EnemyService>(Resolve<IEnemyService>());
    ASSERT_NE(enemies, nullptr);
    // Finds the enemies of the new wave that already stand on the field: live, not disposed and
    // still in Appear. It is evaluated anew on each call, so its size grows as the wave is made.
    const auto made = [&] {
        std::vector<std::shared_ptr<EnemyModel>> found;
        for (const auto& enemy : enemies->LiveEnemies())
            if (!enemy->IsDisposed() && enemy->State().Value() == EnemyState::Appear) found.push_back(enemy);
        return found;
    };
    ASSERT_TRUE(StepUntil([&] { return Phase() == BattlePhase::WaveRebuild && !made().empty(); }, 600)) << Errors();
    // The wave names four enemies, and the count is 4 while fewer of them exist. If the count grew
    // as they were made, killing the first could make the wave look finished too early.
    ASSERT_EQ(enemies->SpawnedCount(), 4) << "counted up front";
    ASSERT_LT(made().size(), 4u) << "the rest of the wave is still loading";
    // The kill falls between the first enemy's making and the last one's. It has to be counted
    // towards the four, or the wave would wait for a death that cannot come any more.
    made().front()->ApplyEnemyDamage(AttackData(1.0e7f, SoundId::SE_WeaponHit));

    ASSERT_TRUE(ReachPhase(BattlePhase::Battling)) << Errors();
    EXPECT_TRUE(WinWave()) << "spawned " << enemies->SpawnedCount() << ", killed " << enemies->KilledCount()
                           << ", dead " << enemies->DeadCount() << "\n"
                           << Errors();
    EXPECT_TRUE(ReachPhase(BattlePhase::CardPickup, 600)) << Errors();
}

// The pickup's cards cannot be made (their template fails): the window closes without a pick and the battle goes on
// to the next wave with its clocks running.
TEST_F(BattleFlowTest, APickupThatCannotShowItsCardsHandsTheBattleBack) {
    // Registered before the scene starts, so that the pickup finds the failing template when it
    // tries to make its cards.
    Catalog().AddTemplate(CardListAssets::SelectCardKey,
                          []() -> Engine::GameObject* { throw std::runtime_error("no selectable card template"); });
    StartScene({.stage = 2});
    ASSERT_TRUE(ReachPhase(BattlePhase::Battling)) << Errors();
    ASSERT_TRUE(WinWave()) << Errors();
    ASSERT_TRUE(ReachPhase(BattlePhase::CardPickup, 300)) << Errors();
    // AnswerPickup is not called: the flow has to leave the pickup by itself. A window left
    // waiting for a pick would hold the battle until this wait runs out.
    ASSERT_TRUE(ReachPhase(BattlePhase::WaveMoving, 600)) << Errors();
    EXPECT_NE(Errors().find("no selectable card template"), std::string::npos) << Errors();
    EXPECT_EQ(Resolve<CardPickupModel>()->Visibility.Value(), CardPickupVisibility::Hide);
    // What the pickup had taken hold of must be given back although it failed: the speed request
    // here, and the card clock and the processing mask below.
    EXPECT_EQ(GameTimeScale::NormalSpeedCount(), 0);
    ASSERT_TRUE(ReachPhase(BattlePhase::Battling)) << Errors();
    EXPECT_FALSE(GameClocks::CardClock().IsPaused()) << "the lane runs again";
    EXPECT_FALSE(ApplicationManager::Instance()->_processingMask->ActiveSelf());
    EXPECT_EQ(Saved()["_battleSaveData"]["_currentWaveNo"], 2);
}

// Picked in wave 1 of a stage, the card is still in the deck when the game starts again at wave 2.
TEST_F(BattleFlowTest, ACardPickedMidStageIsInTheDeckAfterARestart) {
    StartScene({.stage = 2, .saveData = Deck({1, 1, 5, 9})});
    ASSERT_TRUE(ReachPhase(BattlePhase::Battling)) << Errors();
    ASSERT_TRUE(WinWave()) << Errors();
    auto pickup = Resolve<CardPickupModel>();
    // The candidates are read before AnswerPickup takes one and closes the window, as the chosen
    // id is needed for both comparisons.
    ASSERT_TRUE(StepUntil([&] { return !pickup->CandidateCardIds.empty(); }, 300)) << Errors();
    const int picked = pickup->CandidateCardIds.front();
    AnswerPickup();
    ASSERT_TRUE(ReachPhase(BattlePhase::WaveMoving)) << Errors();
    // Both sides are sorted before they are compared, since the test is about which cards are in
    // the deck, duplicates included, and not about their order.
    std::vector<int> expected{1, 1, 5, 9, picked};
    std::sort(expected.begin(), expected.end());
    std::vector<int> saved = Saved()["_battleSaveData"]["_ownCardIds"].get<std::vector<int>>();
    std::sort(saved.begin(), saved.end());
    EXPECT_EQ(saved, expected) << "saved with the wave";

    const auto scene = Restart();
    ASSERT_NE(scene, nullptr) << Errors();
    auto phase = scene->Resolve<BattlePhaseModel>();
    // The saved wave and deck are read after the new scene has left Initializing; before that its
    // models may not be filled yet.
    ASSERT_TRUE(StepUntil([&] { return phase->CurrentPhase() != BattlePhase::Initializing; }, 600)) << Errors();
    EXPECT_EQ(phase->WaveNo(), 2);
    std::vector<int> deck = scene->Resolve<IBattleDeckController>()->GetCardIds();
    std::sort(deck.begin(), deck.end());
    EXPECT_EQ(deck, expected);
}

// The game closed while the game-over popups are up: the next start plays the game over out, with the revive the
// run still has, rather than the wave again at its starting HP.
TEST_F(BattleFlowTest, AGameOverStandsWhenTheGameIsClosedDuringItsPopups) {
    StartScene({.stage = 2, .gameOverCount = 1});
    ASSERT_TRUE(ReachPhase(BattlePhase::Battling)) << Errors();
    Step(30);
    Kill();
    ASSERT_EQ(Phase(), BattlePhase::GameOver);
    Step(30);
    // The 0 in the save is what lets the next start tell a fallen run from a living one. With the
    // HP the wave began with, the restart would undo the death.
    EXPECT_EQ(Saved()["_playerSaveData"]["_currentHp"], 0) << "kept as it fell";

    const auto scene = Restart();
    ASSERT_NE(scene, nullptr) << Errors();
    auto phase = scene->Resolve<BattlePhaseModel>();
    auto player = scene->Resolve<PlayerModel>();
    auto offer = scene->Resolve<AutoRevivePopupModel>();
    // The first phase after Initializing must be GameOver itself. Waiting for GameOver alone would
    // also pass if the wave were first played again.
    ASSERT_TRUE(StepUntil([&] { return phase->CurrentPhase() != BattlePhase::Initializing; }, 600)) << Errors();
    EXPECT_EQ(phase->CurrentPhase(), BattlePhase::GameOver);
    EXPECT_EQ(player->State().Value(), PlayerState::Dead);
    EXPECT_FLOAT_EQ(player->GetHp(), 0.0f);
    EXPECT_EQ(scene->Resolve<GameOverModel>()->State.Value(), GameOverState::Show);
    auto bgm = Engine::LifetimeScope::ApplicationRoot()->Resolver()->Resolve<BgmSwitcher>();
    EXPECT_EQ(bgm->CurrentBgm(), BgmId::BGM_GameOver);

    // The revive the run has not used brings the wave on from its start.
    ASSERT_TRUE(StepUntil([&] { return offer->Visibility.Value() == AutoRevivePopupVisibility::Show; }, 300));
    offer->Answer(AutoReviveResult::Revived);
    ASSERT_TRUE(StepUntil([&] { return phase->CurrentPhase() == BattlePhase::Battling; }, 30)) << Errors();
    EXPECT_FLOAT_EQ(player->GetHp(), player->MaxHp().Value() / 2.0f);
    EXPECT_EQ(scene->Resolve<CardLaneModel>()->State(), CardLaneState::Running);
    EXPECT_FALSE(GameClocks::CombatClock().IsPaused());
    EXPECT_FALSE(GameClocks::CardClock().IsPaused());
    auto enemies = scene->Resolve<IEnemyService>();
    bool moving = false;
    // Leaving Appear shows that the enemies really move on after the revive. With no nearest enemy
    // the flag keeps its value, so an empty field does not pass.
    StepUntil([&] {
        if (const auto nearest = enemies->GetNearestEnemy()) moving = nearest->State().Value() != EnemyState::Appear;
        return moving;
    });
    EXPECT_TRUE(moving) << "the wave's enemies come on";
}

// The revive is spent for the run the moment it is taken: neither the boss challenge nor the battle after it offers
// another.
TEST_F(BattleFlowTest, ARevivedRunIsOfferedNoSecondReviveAfterABossChallenge) {
    StartScene({.stage = 2, .gameOverCount = 1});
    ASSERT_TRUE(ReachPhase(BattlePhase::Battling)) << Errors();
    Kill();
    auto offer = Resolve<AutoRevivePopupModel>();
    ASSERT_TRUE(StepUntil([&] { return offer->Visibility.Value() == AutoRevivePopupVisibility::Show; }, 300));
    offer->Answer(AutoReviveResult::Revived);
    ASSERT_TRUE(ReachPhase(BattlePhase::Battling, 30)) << Errors();
    // The count is read from the store while the wave is still being fought. Saved later, at the
    // wave's end, it would be missing when the boss challenge is entered from here.
    EXPECT_EQ(Saved()["_battleSaveData"]["_autoReviveCount"], 1);
    EXPECT_GT(Saved()["_playerSaveData"]["_currentHp"].get<int>(), 0) << "standing again";

    // The challenge is chosen on a model of the application's root scope before the load, as the
    // battle's own models do not live on into the boss scene.
    Engine::LifetimeScope::ApplicationRoot()->Resolver()->Resolve<BossChallengeKeyModel>()->SelectedChallengeId = 1;
    auto boss = Load(BossChallengeSceneAssets::BossChallengeScene, BossChallengeSceneAssets::ScopeObjectName);
    ASSERT_NE(boss, nullptr) << Errors();
    auto bossPhase = boss->Resolve<BattlePhaseModel>();
    auto bossOffer = boss->Resolve<AutoRevivePopupModel>();
    ASSERT_TRUE(StepUntil([&] { return bossPhase->CurrentPhase() == BattlePhase::Battling; }, 600)) << Errors();
    Fell(*boss->Resolve<PlayerModel>());
    ASSERT_EQ(bossPhase->CurrentPhase(), BattlePhase::GameOver);
    // The boss challenge leaves its scene by itself after the defeat. The wait is for its scope
    // object to disappear, so that the battle looked up next is the one loaded after it.
    ASSERT_TRUE(StepUntil([&] { return !FindObject(BossChallengeSceneAssets::ScopeObjectName); }, 400)) << Errors();
    // The shared pointer keeps the model alive after its scene is gone, so its last state can
    // still be read.
    EXPECT_EQ(bossOffer->Visibility.Value(), AutoRevivePopupVisibility::Hide) << "no offer in the boss challenge";

    const auto battle = CurrentScene();
    ASSERT_NE(battle, nullptr) << Errors();
    auto phase = battle->Resolve<BattlePhaseModel>();
    ASSERT_TRUE(StepUntil([&] { return phase->CurrentPhase() == BattlePhase::Battling; }, 600)) << Errors();
    // The battle after the challenge is a new scene, so this 1 comes from the save. The death that
    // follows must therefore lead to the merge list without an offer.
    EXPECT_EQ(phase->AutoReviveCount(), 1);
    Fell(*battle->Resolve<PlayerModel>());
    auto merge = battle->Resolve<MergeCardListModel>();
    auto battleOffer = battle->Resolve<AutoRevivePopupModel>();
    ASSERT_TRUE(StepUntil([&] { return merge->Visibility.Value() == MergeCardListVisibility::Show; }, 300));
    EXPECT_EQ(battleOffer->Visibility.Value(), AutoRevivePopupVisibility::Hide) << "no second revive in the run";
}

}  // namespace

// The saved cards past the most a battle plays stay in the save through the wave's save of the deck.
TEST_F(BattleFlowTest, TheCardsHeldBackFromALongDeckStaySavedWithEachWave) {
    // The deck is filled up to the most a battle plays with card 1, and four other cards follow.
    // The tail differs from the filling, so it can be recognised at the end of the saved list.
    std::vector<int> saved(static_cast<size_t>(MasterLimits::MaxDeckCardCount), 1);
    const std::vector<int> tail{5, 9, 13, 44};
    saved.insert(saved.end(), tail.begin(), tail.end());
    StartScene({.stage = 2, .saveData = Deck(saved)});
    ASSERT_TRUE(ReachPhase(BattlePhase::Battling)) << Errors();
    ASSERT_TRUE(WinWave()) << Errors();
    AnswerPickup();
    ASSERT_TRUE(ReachPhase(BattlePhase::WaveMoving)) << Errors();
    const std::vector<int> ids = Saved()["_battleSaveData"]["_ownCardIds"].get<std::vector<int>>();
    // The saved deck may be longer by the card just picked, so its length is checked as a minimum.
    // The check also keeps the step back from the end below inside the list.
    ASSERT_GE(ids.size(), saved.size());
    // Compares the last four ids, in order, with 5, 9, 13, 44. A picked card therefore has to be
    // saved ahead of the held-back ones, not after them.
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), ids.end() - static_cast<std::ptrdiff_t>(tail.size())))
        << "the held-back cards close the saved deck";
}
