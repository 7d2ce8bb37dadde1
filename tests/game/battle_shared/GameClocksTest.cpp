/*
 * Exercises the combat, card and effect clocks on a running battle: pause requests that nest, the
 * event raised when a clock flips, the reset that drops all requests, and the global time scale
 * they share. The scale tests clear the bench's running totals, step 60 frames and read how many
 * seconds each clock handed out. A time scale change needs one frame to take hold, so they step
 * once before clearing the totals. The last test shows a timer that takes its time from a clock
 * and so stops with it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "game/battle_shared/GameClocks.h"
#include "game/services/GameTimeScale.h"
#include "game/services/ProgressTimer.h"
#include "support/BattleBench.h"

namespace {

class GameClocksTest : public Testing::BattleBench {
protected:
    // GoogleTest skips the test body after a fatal failure in SetUp, so no test runs on a battle
    // that did not start.
    void SetUp() override {
        Start();
        ASSERT_FALSE(HasFatalFailure());
    }
};

struct PauseRow {
    bool request;  // SetPaused's argument
    int count;     // the pause count after it
    bool paused;
    int callbacks;  // OnPausedChanged calls so far
};

// Nested requests on one channel; the callback hears only the flips.
const PauseRow kPauses[] = {
    {false, 0, false, 0},  // withdrawing from a running channel does nothing
    {true, 1, true, 1},   {true, 2, true, 1}, {false, 1, true, 1},  {false, 0, false, 2},
    {false, 0, false, 2}, {true, 1, true, 3}, {false, 0, false, 4},
};

TEST_F(GameClocksTest, PauseRequestsNestAndOnlyFlipsAreAnnounced) {
    PausableClock& clock = GameClocks::CardClock();
    std::vector<bool> heard;
    clock.OnPausedChanged.Add([&](bool paused) { heard.push_back(paused); });
    int row = 0;
    for (const PauseRow& r : kPauses) {
        SCOPED_TRACE(row++);
        clock.SetPaused(r.request);
        Step();
        EXPECT_EQ(clock.PauseCount(), r.count);
        EXPECT_EQ(clock.IsPaused(), r.paused);
        ASSERT_EQ(static_cast<int>(heard.size()), r.callbacks);
        if (r.callbacks > 0) {
            // The first flip is a pause and flips alternate, so an odd number of calls ends on
            // paused (1 and 3) and an even number on running (2 and 4).
            EXPECT_EQ(heard.back(), heard.size() % 2 == 1) << "alternately paused and running";
        }
        EXPECT_FLOAT_EQ(clock.DeltaTime(), r.paused ? 0.0f : clock.UnscaledDeltaTime());
    }
}

TEST_F(GameClocksTest, ResetDropsEveryRequestSilently) {
    int calls = 0;
    for (PausableClock* clock : {&GameClocks::CombatClock(), &GameClocks::CardClock(), &GameClocks::EffectClock()}) {
        clock->OnPausedChanged.Add([&](bool) { ++calls; });
        clock->SetPaused(true);
        clock->SetPaused(true);
    }
    // Each of the three clocks got two requests but flipped once, hence 3 and not 6.
    EXPECT_EQ(calls, 3);
    GameClocks::ResetAll();
    // The reset turns three paused clocks back to running, which would raise the total to 6 if it
    // were announced.
    EXPECT_EQ(calls, 3);
    // A withdrawal that comes after a reset, from someone whose request is already gone, must not
    // take the count below 0. The loop below reads 0 for this clock too.
    GameClocks::CombatClock().SetPaused(false);
    EXPECT_EQ(calls, 3) << "nothing left to withdraw";
    for (PausableClock* clock : {&GameClocks::CombatClock(), &GameClocks::CardClock(), &GameClocks::EffectClock()}) {
        EXPECT_FALSE(clock->IsPaused());
        EXPECT_EQ(clock->PauseCount(), 0);
    }
    Step();
    EXPECT_GT(GameClocks::EffectClock().DeltaTime(), 0.0f);
    GameClocks::CardClock().SetPaused(true);
    GameClocks::CardClock().Reset();
    EXPECT_FALSE(GameClocks::CardClock().IsPaused());
}

TEST_F(GameClocksTest, AHandlerMayLeaveTheListWhileItIsCalled) {
    PausableClock& clock = GameClocks::CombatClock();
    std::vector<int> heard;
    // Declared ahead of the handler because the handler needs its own id to remove itself, and Add
    // returns that id only after the handler has been built. By the first call the captured
    // variable holds it.
    Engine::Event<bool>::Id once = 0;
    once = clock.OnPausedChanged.Add([&](bool) {
        heard.push_back(1);
        clock.OnPausedChanged.Remove(once);
    });
    clock.OnPausedChanged.Add([&](bool) { heard.push_back(2); });
    clock.SetPaused(true);
    clock.SetPaused(false);
    // The first flip reaches both handlers, so leaving the list during a call does not make the
    // next handler miss its turn. The second flip reaches only the one that stayed.
    EXPECT_EQ(heard, (std::vector<int>{1, 2, 2}));
}

struct ScaleCase {
    const char* name;
    float battleSpeed;
    bool gamePaused;   // GameTimeScale's pause (the no-network overlay)
    bool pauseCombat;  // channel 1
    bool pauseCard;    // channel 2
    double combat;     // seconds each channel hands out over one second of frames
    double card;
    double effect;
};

class GameClocksScaleTest : public GameClocksTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(GameClocksScaleTest, ChannelsRunOnTheGlobalTimeScale) {
    const ScaleCase& c = GetParam();
    GameTimeScale::SetBaseSpeed(c.battleSpeed);
    if (c.gamePaused) GameTimeScale::SetPaused(true);
    if (c.pauseCombat) GameClocks::CombatClock().SetPaused(true);
    if (c.pauseCard) GameClocks::CardClock().SetPaused(true);
    Step();  // the engine takes a new time scale from the next frame on
    ResetClockTotals();
    // 60 frames of 1/60 s make one real second, so each total equals the speed its clock ran at:
    // 1.5 at speed 1.5, and 0 when paused.
    Step(60);
    EXPECT_NEAR(Clocks().combat, c.combat, 1e-4);
    EXPECT_NEAR(Clocks().card, c.card, 1e-4);
    EXPECT_NEAR(Clocks().effect, c.effect, 1e-4);
    EXPECT_NEAR(Clocks().unscaled, 1.0, 1e-4) << "unscaled time runs whatever is paused";
    // No row pauses the effect clock itself, so only the game pause and the battle speed can
    // change its delta.
    EXPECT_FLOAT_EQ(GameClocks::EffectClock().DeltaTime(),
                    (c.gamePaused ? 0.0f : c.battleSpeed) * GameClocks::EffectClock().UnscaledDeltaTime());
}

// The row names become part of the test names, where GoogleTest takes only letters, digits and
// underscores, so speed 1.5 is written Speed15.
INSTANTIATE_TEST_SUITE_P(Cases, GameClocksScaleTest,
                         ::testing::Values(ScaleCase{"Speed1", 1.0f, false, false, false, 1.0, 1.0, 1.0},
                                           ScaleCase{"Speed15", 1.5f, false, false, false, 1.5, 1.5, 1.5},
                                           ScaleCase{"Speed0", 0.0f, false, false, false, 0.0, 0.0, 0.0},
                                           ScaleCase{"GamePaused", 1.5f, true, false, false, 0.0, 0.0, 0.0},
                                           ScaleCase{"MenuOpenAtSpeed15", 1.5f, false, true, true, 0.0, 0.0, 1.5},
                                           ScaleCase{"CardPickup", 1.0f, false, false, true, 1.0, 0.0, 1.0}),
                         [](const auto& info) { return info.param.name; });

TEST_F(GameClocksTest, NormalSpeedRequestsReachTheChannels) {
    GameTimeScale::SetBaseSpeed(1.5f);
    // While this request is held the battle runs at 1.0 in place of its base speed of 1.5. The
    // base speed is kept meanwhile, since popping the request brings 1.5 back without setting it
    // again.
    GameTimeScale::PushNormalSpeed();
    Step();
    ResetClockTotals();
    Step(60);
    EXPECT_NEAR(Clocks().combat, 1.0, 1e-4);
    GameTimeScale::PopNormalSpeed();
    Step();
    ResetClockTotals();
    Step(60);
    EXPECT_NEAR(Clocks().combat, 1.5, 1e-4);
}

// The walk between waves: a 1.5 s timer stepped by the combat clock stands still while a menu pauses it.
TEST_F(GameClocksTest, ATimerOnTheCombatClockWaitsOutAPause) {
    Engine::CancellationTokenSource cts;
    float progress = 0.0f;
    // The last argument supplies the timer's time step. Taking it from the combat clock is what
    // stops the timer in a pause, because a paused clock hands out 0.
    auto timer = ProgressTimer::Start(
        1.5f, cts.Token(), [&](float p) { progress = p; }, nullptr,
        [] { return GameClocks::CombatClock().DeltaTime(); });
    // 45 frames are 0.75 s, half of the 1.5 s timer. One frame is worth about 0.011 of progress,
    // so the tolerance of 0.02 allows for a frame either way.
    Step(45);
    const float half = progress;
    EXPECT_NEAR(half, 0.5f, 0.02f);
    GameClocks::CombatClock().SetPaused(true);
    GameClocks::CardClock().SetPaused(true);
    // Two seconds are longer than the whole timer, so it would have ended here had it run on real
    // time.
    Step(120);
    EXPECT_TRUE(timer->IsRunning());
    EXPECT_FLOAT_EQ(progress, half);
    GameClocks::CardClock().SetPaused(false);
    GameClocks::CombatClock().SetPaused(false);
    const int start = Engine::Time::FrameCount();
    ASSERT_TRUE(StepUntil([&] { return !timer->IsRunning(); }, 120));
    // The half that was left, 0.75 s, takes 45 more frames. A timer that restarted after the pause
    // would need about 90.
    EXPECT_NEAR(Engine::Time::FrameCount() - start, 45, 2);
    EXPECT_FLOAT_EQ(progress, 1.0f);
}

}  // namespace
