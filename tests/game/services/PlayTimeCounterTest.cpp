/*
 * Checks play time at two levels: the bare seconds counter with hand-made steps, and the play time
 * counter driven by engine frames. The first adds steps to a start value and reports a whole
 * second when it passes the last one reported. The second must be started before it counts, and
 * must ignore pause and game speed. A last test runs the bare counter at a total where float
 * precision would stop it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/services/ElapsedSecondsCounter.h"
#include "game/services/GameTimeScale.h"
#include "game/services/PlayTimeCounter.h"
#include "support/EngineFixture.h"

namespace {

struct CounterCase {
    const char* name;
    double start;
    std::vector<double> ticks;
    std::vector<int> reported;
};

class ElapsedSecondsCounterTest : public ::testing::TestWithParam<CounterCase> {};

TEST_P(ElapsedSecondsCounterTest, ReportsEachNewWholeSecondOnce) {
    const CounterCase& c = GetParam();
    std::vector<int> reported;
    ElapsedSecondsCounter counter(c.start, [&](int s) { reported.push_back(s); });
    for (double dt : c.ticks) counter.Tick(dt);
    EXPECT_EQ(reported, c.reported);
}

// In NeverBackwards the total goes 3.5, 2.5, 3.1, 4.1: it reports 3, then nothing on the way down,
// nothing at 3.1 because 3 is already out, then 4.
INSTANTIATE_TEST_SUITE_P(Cases, ElapsedSecondsCounterTest,
                         ::testing::Values(
                             // The last reported second starts at 0, so a saved total is reported on the first tick.
                             CounterCase{"StartValueAtOnce", 500, {0.016, 0.5, 0.5}, {500, 501}},
                             CounterCase{"LongFrameReportsOnlyItsEnd", 0, {2.5, 0.4, 0.2}, {2, 3}},
                             CounterCase{"NothingBeforeTheFirstSecond", 0, {0.5, 0.49}, {}},
                             CounterCase{"NeverBackwards", 3, {0.5, -1.0, 0.6, 1.0}, {3, 4}},
                             CounterCase{"FractionalStart", 0.75, {0.25}, {1}}),
                         [](const auto& info) { return info.param.name; });

class PlayTimeCounterTest : public Testing::EngineFixture {
protected:
    // The time scale is static state shared between tests, so it is reset both before and after
    // each one.
    PlayTimeCounterTest() {
        GameTimeScale::ClearPause();
        GameTimeScale::ClearNormalSpeed();
        GameTimeScale::SetBaseSpeed(1.0f);
    }
    ~PlayTimeCounterTest() override {
        GameTimeScale::ClearPause();
        GameTimeScale::SetBaseSpeed(1.0f);
    }
    // The counter does not tick itself; it is ticked after each frame so that it reads that
    // frame's time.
    void TickFrames(PlayTimeCounter& counter, int n) {
        for (int i = 0; i < n; ++i) {
            Frames(1);
            counter.Tick();
        }
    }
};

TEST_F(PlayTimeCounterTest, IdleUntilStartedThenCountsOnUnscaledTime) {
    PlayTimeCounter counter;
    TickFrames(counter, 120);
    EXPECT_EQ(counter.Seconds, 0);

    std::vector<int> saved;
    counter.StartCounting(100, [&](int s) { saved.push_back(s); });
    EXPECT_EQ(counter.Seconds, 100);
    // Paused and at battle speed alike: play time is wall time.
    GameTimeScale::SetPaused(true);
    TickFrames(counter, 1);
    EXPECT_EQ(saved, std::vector<int>{100});
    TickFrames(counter, 60);
    GameTimeScale::SetPaused(false);
    GameTimeScale::SetBaseSpeed(1.5f);
    // 121 frames at 60 per second make 2.02 s, hence 102. Scaled time would have added only about
    // 1.5 s.
    TickFrames(counter, 60);
    EXPECT_EQ(saved, (std::vector<int>{100, 101, 102}));
    EXPECT_EQ(counter.Seconds, 102);

    // A second start replaces the count and the callback.
    std::vector<int> other;
    counter.StartCounting(7, [&](int s) { other.push_back(s); });
    TickFrames(counter, 1);
    EXPECT_EQ(other, std::vector<int>{7});
    EXPECT_EQ(saved.size(), 3u);
}

// A float total at 600,000 s (about 167 hours) no longer grows by a 60 fps frame; the count must go on.
TEST(PlayTimeCounterPrecisionTest, KeepsCountingAfterHundredsOfHours) {
    int last = 0;
    ElapsedSecondsCounter counter(600000, [&](int s) { last = s; });
    // The one tick beyond 600 keeps rounding in the sum from ending just below the tenth second.
    for (int i = 0; i < 60 * 10 + 1; ++i) counter.Tick(1.0 / 60.0);
    EXPECT_EQ(last, 600010);
    float asFloat = 600000.0f;
    // Floats near 600,000 are 0.0625 apart; 1/60 is under half of that, so the sum rounds back.
    asFloat += 1.0f / 60.0f;
    EXPECT_EQ(asFloat, 600000.0f) << "the precision this counter must not depend on";
}

}  // namespace
