/*
 * Checks a countdown that decides when an interstitial may be shown: its whole seconds, its expiry
 * and its switch between the Count and Show states. The model is ticked once per frame and passes
 * seconds on through an observable value, which the fixture records in a list. Setup creates the
 * countdown, ShowIfExpired moves to Show, and Restart goes back to counting from the full
 * interval. The table tests use the timer alone, without model or frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/services/CountdownTimer.h"
#include "game/services/GameTimeScale.h"
#include "game/services/InterstitialCountdownModel.h"
#include "support/EngineFixture.h"

namespace {

class InterstitialCountdownModelTest : public Testing::EngineFixture {
protected:
    InterstitialCountdownModelTest() {
        GameTimeScale::ClearPause();
        // Subscribing reports the current value at once, so each recorded list starts with 0.
        sub = model.SecondsLeft.Subscribe([this](int s) { shown.push_back(s); });
    }
    ~InterstitialCountdownModelTest() override {
        // The callback writes to the recorded list, so the subscription ends while that list still
        // exists.
        sub->Dispose();
        GameTimeScale::ClearPause();
    }
    void TickFrames(int n) {
        for (int i = 0; i < n; ++i) {
            // The frame runs first, so that Tick finds that frame's delta time.
            Frames(1);
            model.Tick();
        }
    }

    InterstitialCountdownModel model;
    std::vector<int> shown;
    Engine::DisposablePtr sub;
};

TEST_F(InterstitialCountdownModelTest, BeforeSetupNothingCountsAndItIsExpired) {
    TickFrames(10);
    model.Restart();
    model.AddSeconds(30);
    EXPECT_EQ(model.SecondsLeft.Value(), 0);
    EXPECT_TRUE(model.IsExpired());
    // The value stays at 0 throughout, so nothing follows the first notification.
    EXPECT_EQ(shown, std::vector<int>{0});
}

// Before the set-up a stage end may still call ShowIfExpired (it reads as expired); the Restart after the ad must
// leave the model counting, or the next scene's scheduler would see Show and the countdown would never move again.
TEST_F(InterstitialCountdownModelTest, RestartBeforeSetupStillEndsTheShowState) {
    model.ShowIfExpired();
    ASSERT_EQ(model.State.Value(), InterstitialCountdownState::Show);
    model.Restart();
    EXPECT_EQ(model.State.Value(), InterstitialCountdownState::Count);
    EXPECT_EQ(model.SecondsLeft.Value(), 0) << "no timer yet: nothing to reset";
    model.Setup(10);
    TickFrames(60);
    EXPECT_EQ(model.SecondsLeft.Value(), 9) << "the countdown runs after the set-up";
}

// The countdown runs on unscaled time: a paused game (time scale 0) still counts it down.
TEST_F(InterstitialCountdownModelTest, CountsDownOnUnscaledTime) {
    model.Setup(90);
    model.Setup(30);  // only the first set-up of the process counts
    EXPECT_EQ(model.IntervalSeconds(), 90);
    GameTimeScale::SetPaused(true);
    TickFrames(1);
    // Seconds are rounded down: one frame leaves 89.98, shown as 89. After 30 frames 89.5 still
    // reads 89, and after 90 frames 88.5 reads 88.
    EXPECT_EQ(shown, (std::vector<int>{0, 90, 89}));
    TickFrames(29);
    EXPECT_EQ(model.SecondsLeft.Value(), 89);
    TickFrames(60);
    EXPECT_EQ(model.SecondsLeft.Value(), 88);
}

TEST_F(InterstitialCountdownModelTest, ExpiresBelowOneSecondAndStopsAtZero) {
    model.Setup(2);
    // 61 frames leave about 0.98 s, which already reads 0 and counts as expired. The 120 frames
    // after that add no repeated 0 and no negative number to the list.
    TickFrames(61);
    EXPECT_EQ(model.SecondsLeft.Value(), 0);
    EXPECT_TRUE(model.IsExpired());
    TickFrames(120);
    EXPECT_EQ(shown, (std::vector<int>{0, 2, 1, 0}));

    model.ShowIfExpired();
    EXPECT_EQ(model.State.Value(), InterstitialCountdownState::Show);
    model.Restart();
    EXPECT_EQ(model.State.Value(), InterstitialCountdownState::Count);
    EXPECT_EQ(model.SecondsLeft.Value(), 2);
    EXPECT_FALSE(model.IsExpired());
}

TEST_F(InterstitialCountdownModelTest, ShowStateHoldsTheCountdownAndShowNeedsZero) {
    model.Setup(10);
    model.ShowIfExpired();
    EXPECT_EQ(model.State.Value(), InterstitialCountdownState::Count);
    // The state is set by hand, since ShowIfExpired refuses while 10 s are left. Two seconds of
    // ticks would bring 10 down to 8 if Show did not hold the countdown.
    model.State.SetValue(InterstitialCountdownState::Show);
    TickFrames(120);
    EXPECT_EQ(model.SecondsLeft.Value(), 10);
}

struct BonusCase {
    const char* name;
    float spentSeconds;
    int bonus;
    int secondsAfter;
};

class CountdownBonusTest : public ::testing::TestWithParam<BonusCase> {};

TEST_P(CountdownBonusTest, RewardNeverGoesBeyondTheInterval) {
    // No case expects -1, so a timer that never reports fails the check.
    int reported = -1;
    CountdownTimer timer(90, [&](int s) { reported = s; });
    timer.Tick(GetParam().spentSeconds);
    timer.AddTime(static_cast<float>(GetParam().bonus));
    EXPECT_EQ(reported, GetParam().secondsAfter);
}

// The bonus is added to the exact remainder, then capped and rounded down. 80 + 30 = 110 is cut to
// 90, 0 + 30 gives 30, -0.01 + 30 = 29.99 reads 29, and 19.5 + 30 = 49.5 reads 49.
INSTANTIATE_TEST_SUITE_P(Cases, CountdownBonusTest,
                         ::testing::Values(BonusCase{"CappedAtTheInterval", 10.0f, 30, 90},
                                           BonusCase{"FromExactlyZero", 90.0f, 30, 30},
                                           BonusCase{"FromJustBelowZero", 90.01f, 30, 29},
                                           BonusCase{"WithinTheInterval", 70.5f, 30, 49}),
                         [](const auto& info) { return info.param.name; });

TEST_F(InterstitialCountdownModelTest, RewardAtZeroStartsItAgain) {
    // Steps of 0.3 s do not divide 5 s evenly: the 17th tick reaches 5.1 s and leaves -0.1. Adding
    // 3 then gives 2.9, which reads 2.
    host->SetFrameSeconds(0.3);
    model.Setup(5);
    TickFrames(20);
    ASSERT_TRUE(model.IsExpired());
    model.AddSeconds(3);
    EXPECT_FALSE(model.IsExpired());
    EXPECT_EQ(model.SecondsLeft.Value(), 2) << "remaining had gone slightly below 0";
}

TEST_F(InterstitialCountdownModelTest, DisposeEndsTheNotifications) {
    model.Setup(5);
    model.Dispose();
    // The size is taken after Dispose, so just later notifications would count. 70 frames are more
    // than a second, enough to change the value if it were still reported.
    const size_t before = shown.size();
    TickFrames(70);
    EXPECT_EQ(shown.size(), before);
}

}  // namespace
