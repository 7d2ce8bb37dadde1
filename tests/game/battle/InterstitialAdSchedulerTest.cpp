/*
 * Drives the interstitial countdown through a running battle scene, frame by frame, and checks
 * when it starts, ticks, holds, asks for an ad and stops. `StartBattle` has to come first: it
 * loads the scene and takes the countdown and the play time from the application's scope, and
 * `CreateScheduler` then hands both to the scheduler under test. The scheduler moves the shared
 * countdown and reports the seconds through a callback that fills `shown`. The tests raise the ads
 * events by hand, so no ad has to load. Sixty frames make one second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/di/LifetimeScope.h"
#include "game/app/ApplicationManager.h"
#include "game/battle/InterstitialAdScheduler.h"
#include "game/battle_shared/BattlePlayTimeCounter.h"
#include "game/services/AdsManager.h"
#include "game/services/GameRemoteConfig.h"
#include "game/services/GameTimeScale.h"
#include "game/services/InterstitialCountdownModel.h"
#include "game/services/PlayTimeCounter.h"
#include "support/BattleBench.h"

namespace {

// The game's built-in remote values: a 90 s countdown that runs once 300 s have been played, 30 s per reward.
constexpr int kAdInterval = 90;
// In the reward test 79 seconds are left, and 79 + 30 = 109 would pass the interval, so the cap at
// 90 becomes visible.
constexpr int kBonus = 30;

// The countdown and the play time belong to the application and outlive a scene, while the phase
// model belongs to the scene. The reload test rests on this split.
class InterstitialAdSchedulerTest : public Testing::BattleBench {
protected:
    // The body runs while the bench and the members still exist. Members are destroyed in reverse
    // order, so `shown` goes before `scheduler`, whose callback writes to it; disposing here comes
    // ahead of both.
    ~InterstitialAdSchedulerTest() override {
        if (scheduler) scheduler->Dispose();
    }

    // A battle whose player has played `playSeconds` in total.
    void StartBattle(int playSeconds = 1000) {
        Testing::BattleStart start;
        // The default of 1000 s lies well past the 300 s threshold, so tests that don't care about
        // the threshold see the countdown move from the scheduler's first frame.
        start.saveData = {{"_commonSaveData", {{"_playTimeSecond", playSeconds}}}};
        Start(start);
        ASSERT_FALSE(HasFatalFailure());
        ads = ApplicationManager::AdsManager();
        ASSERT_NE(ads, nullptr);
        ASSERT_NE(ApplicationManager::RemoteConfig(), nullptr);
        // The expected seconds in the tests are worked out from these constants. If a built-in
        // value changes, the set-up fails here with a clear cause instead of in the arithmetic
        // later.
        ASSERT_EQ(ApplicationManager::RemoteConfig()->GetInterstitialInterval(), kAdInterval);
        ASSERT_EQ(ApplicationManager::RemoteConfig()->GetRewardBonusSeconds(), kBonus);
        auto root = Engine::LifetimeScope::ApplicationRoot()->Resolver();
        countdown = root->Resolve<InterstitialCountdownModel>();
        playTime = root->Resolve<PlayTimeCounter>();
    }
    // An empty `ready` selects the constructor without that argument, so the scheduler falls back
    // on its own default.
    void CreateScheduler(InterstitialAdScheduler::MastersReady ready = {}) {
        auto phase = Resolve<BattlePhaseModel>();
        auto saves = Engine::LifetimeScope::ApplicationRoot()->Resolver()->Resolve<SaveDataService>();
        auto show = [this](int s) { shown.push_back(s); };
        scheduler =
            ready ? std::make_unique<InterstitialAdScheduler>(countdown, phase, saves, playTime, battlePlayTime, show,
                                                              std::move(ready))
                  : std::make_unique<InterstitialAdScheduler>(countdown, phase, saves, playTime, battlePlayTime, show);
    }
    int SecondsLeft() const { return countdown->SecondsLeft.Value(); }

    AdsManager* ads = nullptr;
    std::shared_ptr<InterstitialCountdownModel> countdown;
    std::shared_ptr<PlayTimeCounter> playTime;
    std::shared_ptr<BattlePlayTimeCounter> battlePlayTime = std::make_shared<BattlePlayTimeCounter>();
    std::unique_ptr<InterstitialAdScheduler> scheduler;
    std::vector<int> shown;  // what the canvas was told
};

TEST_F(InterstitialAdSchedulerTest, NothingStartsOrCountsBeforeTheMastersAreReady) {
    StartBattle();
    bool ready = false;
    CreateScheduler([&] { return ready; });
    Step(120);
    EXPECT_FALSE(scheduler->IsStarted());
    EXPECT_EQ(shown, std::vector<int>{0}) << "the canvas shows 0 before the first set-up";
    ready = true;
    // One frame does two things: the set-up shows 90, and the first tick follows at once with 89.
    Step(1);
    EXPECT_TRUE(scheduler->IsStarted());
    EXPECT_EQ(scheduler->StartPlaySeconds(), 300);
    EXPECT_EQ(shown, (std::vector<int>{0, kAdInterval, kAdInterval - 1}));
}

// The threshold is strict: at 300 s played nothing moves; it first moves at 301.
TEST_F(InterstitialAdSchedulerTest, TheCountdownWaitsForThePlayTimeThreshold) {
    StartBattle(300);
    CreateScheduler();
    ASSERT_TRUE(StepUntil([&] { return playTime->Seconds > 300; }, 120));
    // The frame that passes 300 s may already have taken the first second. That last value is cut
    // off: {0, 90, 89} becomes {0, 90}, while {0, 90} stays whole.
    const std::vector<int> before(shown.begin(), shown.end() - (SecondsLeft() < kAdInterval ? 1 : 0));
    EXPECT_EQ(before, (std::vector<int>{0, kAdInterval})) << "no second went by at 300 s played";
    // Both cases end at 88: from 90 the ticks fall on frames 1 and 61, and from 89 there is room
    // for just one more.
    Step(61);
    EXPECT_EQ(SecondsLeft(), kAdInterval - 2);
}

struct HoldCase {
    const char* name;
    std::function<void(AdsManager&)> act;
    bool counts;
};

TEST_F(InterstitialAdSchedulerTest, APausedGameARewardedAdOrAPendingInterstitialHoldTheCountdown) {
    // A rewarded ad that closes and one that fails to show must both lift the hold, or the
    // countdown would stand still afterwards.
    const HoldCase cases[] = {
        {"running", [](AdsManager&) {}, true},
        {"game paused", [](AdsManager&) { GameTimeScale::SetPaused(true); }, false},
        {"rewarded ad up", [](AdsManager& a) { a.RewardedShown.Invoke(); }, false},
        {"rewarded ad closed", [](AdsManager& a) { a.RewardedShown.Invoke(), a.RewardedHidden.Invoke(); }, true},
        {"rewarded ad failed to show",
         [](AdsManager& a) { a.RewardedShown.Invoke(), a.RewardedDisplayFailed.Invoke(); }, true},
    };
    StartBattle();
    CreateScheduler();
    Step(2);
    ASSERT_TRUE(scheduler->IsStarted());
    for (const HoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.act(*ads);
        const int before = SecondsLeft();
        Step(120);
        EXPECT_EQ(SecondsLeft() < before, c.counts);
        // A paused game stops the countdown without counting as suppression, so of the two holding
        // rows only the rewarded ad sets the flag.
        EXPECT_EQ(scheduler->IsSuppressed(), !c.counts && !GameTimeScale::IsPaused());
        // The rows share one scheduler and one countdown, so both kinds of hold are undone before
        // the next row.
        GameTimeScale::ClearPause();
        ads->RewardedHidden.Invoke();
    }
}

TEST_F(InterstitialAdSchedulerTest, ARewardPushesTheNextInterstitialBackUpToTheInterval) {
    StartBattle();
    CreateScheduler();
    // Ticks fall on frames 1, 61 and so on up to 601, which makes eleven within 602 frames and
    // leaves 79 seconds.
    Step(10 * 60 + 2);
    ASSERT_EQ(SecondsLeft(), kAdInterval - 11);
    ads->RewardReceived.Invoke(1);
    EXPECT_EQ(SecondsLeft(), kAdInterval) << "never beyond the interval";
}

TEST_F(InterstitialAdSchedulerTest, TheShowStateAsksForTheInterstitialAndStopsTheCountdown) {
    StartBattle();
    CreateScheduler();
    Step(2);
    int requests = 0;
    ads->InterstitialShowRequested.Add([&] { ++requests; });
    // The request goes out inside `SetValue`: no frame is stepped before the check.
    countdown->State.SetValue(InterstitialCountdownState::Show);
    EXPECT_EQ(requests, 1);
    const int left = SecondsLeft();
    Step(120);
    EXPECT_EQ(SecondsLeft(), left);
    countdown->Restart();
    EXPECT_EQ(requests, 1) << "the return to counting asks for nothing";
    EXPECT_EQ(SecondsLeft(), kAdInterval);
}

TEST_F(InterstitialAdSchedulerTest, DisposeRemovesEveryAdsHandler) {
    StartBattle();
    // Other code may listen to these events too, so the test compares with counts taken before the
    // scheduler exists, not with zero.
    const size_t shownHandlers = ads->RewardedShown.Count(), hidden = ads->RewardedHidden.Count(),
                 failed = ads->RewardedDisplayFailed.Count(), rewards = ads->RewardReceived.Count();
    CreateScheduler();
    Step(2);
    EXPECT_EQ(ads->RewardedDisplayFailed.Count(), failed + 1);
    scheduler->Dispose();
    // A repeated call must change nothing; the fixture's destructor makes a third one.
    scheduler->Dispose();
    EXPECT_EQ(ads->RewardedShown.Count(), shownHandlers);
    EXPECT_EQ(ads->RewardedHidden.Count(), hidden);
    EXPECT_EQ(ads->RewardedDisplayFailed.Count(), failed);
    EXPECT_EQ(ads->RewardReceived.Count(), rewards);
    const int left = SecondsLeft();
    Step(120);
    EXPECT_EQ(SecondsLeft(), left) << "a disposed scheduler ticks no more";
}

// The countdown belongs to the application: a reloaded battle scene neither restarts it nor sets it up again.
TEST_F(InterstitialAdSchedulerTest, TheCountdownCarriesOnAcrossASceneReload) {
    StartBattle();
    CreateScheduler();
    Step(5 * 60 + 2);
    ASSERT_EQ(SecondsLeft(), kAdInterval - 6);
    scheduler->Dispose();  // the scene's scope ends with the scene
    // Holding the old model keeps its address in use, so a new model can't land on the same
    // address and look like the old one in the comparison below.
    const std::shared_ptr<BattlePhaseModel> oldPhase = Resolve<BattlePhaseModel>();

    Engine::Task<void> reload = ApplicationManager::Instance()->LoadScene(kSceneName);
    reload.Start();
    ASSERT_TRUE(StepUntil([&] { return reload.IsCompleted(); }, 300)) << Errors();
    reload.GetResult();
    const int left = SecondsLeft();
    EXPECT_EQ(left, kAdInterval - 6) << "nothing counted while no scheduler ran";

    Engine::GameObject* scopeObject = FindObject(kScopeObjectName);
    ASSERT_NE(scopeObject, nullptr);
    auto phase = scopeObject->GetComponent<Engine::LifetimeScope>()->Resolver()->Resolve<BattlePhaseModel>();
    ASSERT_NE(phase, oldPhase) << "a new scene, a new phase model";
    shown.clear();
    auto saves = Engine::LifetimeScope::ApplicationRoot()->Resolver()->Resolve<SaveDataService>();
    // The new scheduler is built before the assignment deletes the old one, so for a moment both
    // exist. The earlier `Dispose` has already detached the old one.
    scheduler = std::make_unique<InterstitialAdScheduler>(countdown, phase, saves, playTime, battlePlayTime,
                                                          [this](int s) { shown.push_back(s); });
    EXPECT_EQ(shown, std::vector<int>{left}) << "the canvas shows the seconds left at once";
    // A first set-up ticks on its first frame, but taking over a running countdown does not: 62
    // frames cost one second here, not two.
    Step(62);
    EXPECT_EQ(SecondsLeft(), left - 1);
    EXPECT_EQ(countdown->IntervalSeconds(), kAdInterval);
}

}  // namespace
