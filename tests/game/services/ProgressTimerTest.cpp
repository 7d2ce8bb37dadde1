/*
 * Runs a progress timer through engine frames and checks its reports, its completion and its
 * running flag. The fixture's Start wires both callbacks to members that the tests read, and
 * passes on an optional cancellation token and delta source. Time per step comes from that source
 * if one is given, otherwise from the frame, which is 1/60 s here. Nothing is reported until a
 * frame runs after Start.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "game/services/GameTimeScale.h"
#include "game/services/ProgressTimer.h"
#include "support/EngineFixture.h"

namespace {

class ProgressTimerTest : public Testing::EngineFixture {
protected:
    ProgressTimerTest() { GameTimeScale::ClearPause(); }
    ~ProgressTimerTest() override { GameTimeScale::ClearPause(); }

    std::vector<float> progress;
    int completions = 0;
    // The callbacks write to this fixture's members. The completion callback reads the last entry,
    // so it relies on at least one progress report having come before it.
    std::shared_ptr<ProgressTimer> Start(float duration, Engine::CancellationToken ct = {},
                                         std::function<float()> delta = nullptr) {
        return ProgressTimer::Start(
            duration, ct, [this](float p) { progress.push_back(p); },
            [this] {
                EXPECT_EQ(progress.back(), 1.0f) << "the last progress comes before completion";
                ++completions;
            },
            delta);
    }
};

TEST_F(ProgressTimerTest, HalfSecondReportsRisingProgressEndingAtOne) {
    auto timer = Start(0.5f);
    EXPECT_TRUE(progress.empty()) << "no step inside Start";
    EXPECT_TRUE(timer->IsRunning());
    host->RunUntil([&] { return !timer->IsRunning(); }, 100);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(static_cast<double>(progress.size()), 30.0, 1.0);
    // One frame of 1/60 s out of 0.5 s is 1/30.
    EXPECT_NEAR(progress.front(), 1.0f / 30.0f, 1e-4f);
    for (size_t i = 1; i < progress.size(); ++i) EXPECT_GT(progress[i], progress[i - 1]);
    EXPECT_EQ(progress.back(), 1.0f);
    Frames(5);
    EXPECT_EQ(completions, 1);
}

// Shorter than a frame, and no length at all (where the fraction would be NaN): one step at 1, then done, even
// with a delta source that stands still.
TEST_F(ProgressTimerTest, ShorterThanAFrameOrNoLengthCompletesOnTheFirstStep) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (float duration : {0.001f, 0.0f, -1.0f, nan}) {
        progress.clear();
        completions = 0;
        // Only 0.001 uses frame time, where one frame is already about 17 times the duration and
        // the progress is capped at 1. The other durations get a delta of 0, so they cannot finish
        // by time passing.
        auto timer = Start(duration, {}, duration == 0.001f ? nullptr : std::function<float()>([] { return 0.0f; }));
        Frames(1);
        EXPECT_EQ(progress, std::vector<float>{1.0f}) << "duration " << duration;
        EXPECT_FALSE(timer->IsRunning()) << "duration " << duration;
        EXPECT_EQ(completions, 1) << "duration " << duration;
        Frames(2);
        EXPECT_EQ(progress.size(), 1u) << "duration " << duration;
    }
}

// A paused battle clock gives a delta of 0: the same progress every frame, no completion.
TEST_F(ProgressTimerTest, DeltaSourceOfZeroHoldsTheProgress) {
    float clock = 0.0f;
    auto timer = Start(0.5f, {}, [&] { return clock; });
    Frames(10);
    ASSERT_EQ(progress.size(), 10u);
    for (float p : progress) EXPECT_EQ(p, 0.0f);
    clock = 0.25f;
    // Two steps of 0.25 s fill the 0.5 s exactly.
    Frames(2);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(completions, 1);
}

// While the game is paused no step runs at all, even with a delta source that ignores the pause.
TEST_F(ProgressTimerTest, PausedGameStopsEveryStep) {
    GameTimeScale::SetPaused(true);
    Frames(1);
    auto timer = Start(0.5f, {}, [] { return 0.1f; });
    Frames(20);
    EXPECT_TRUE(progress.empty());
    GameTimeScale::SetPaused(false);
    // Five steps of 0.1 s make 0.5 s; the sixth allows for rounding.
    Frames(6);
    EXPECT_EQ(completions, 1);
}

TEST_F(ProgressTimerTest, CancelStopsReportsAndLeavesItRunning) {
    Engine::CancellationTokenSource cts;
    auto timer = Start(0.5f, cts.Token());
    Frames(5);
    const size_t reported = progress.size();
    cts.Cancel();
    Frames(40);
    EXPECT_EQ(progress.size(), reported);
    EXPECT_EQ(completions, 0);
    // The flag falls only on completion, so code that waits for it to turn false would wait
    // forever after a cancel.
    EXPECT_TRUE(timer->IsRunning());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0) << "a cancelled loop is quiet";
}

TEST_F(ProgressTimerTest, SetRemainingMovesTheLoopOn) {
    auto timer = Start(1.0f);
    Frames(1);
    // 0.01 s is less than one frame, so the next step finishes a timer that otherwise had nearly a
    // second left.
    timer->SetRemaining(0.01f);
    Frames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(progress.back(), 1.0f);
    // Both callbacks may be null; the timer still runs to its end.
    auto bare = ProgressTimer::Start(0.1f, {}, nullptr, nullptr);
    host->RunUntil([&] { return !bare->IsRunning(); }, 20);
    EXPECT_FALSE(bare->IsRunning());
}

}  // namespace
