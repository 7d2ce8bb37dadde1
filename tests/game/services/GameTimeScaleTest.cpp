/*
 * Checks how pause requests, normal-speed requests and a base speed combine into the engine's one
 * time scale. An open pause gives 0; otherwise an open normal-speed request gives 1; otherwise the
 * base speed applies. Both kinds of request are counted, so nested requests need matching
 * releases. The state is static, so the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Time.h"
#include "game/services/GameTimeScale.h"
#include "support/EngineFixture.h"

namespace {

class GameTimeScaleTest : public Testing::EngineFixture {
protected:
    GameTimeScaleTest() { Reset(); }
    ~GameTimeScaleTest() override { Reset(); }
    // Each clear drops all requests of its kind at once, however many are open. The destructor
    // calls this too, so later tests in the process do not start paused or sped up.
    static void Reset() {
        GameTimeScale::ClearPause();
        GameTimeScale::ClearNormalSpeed();
        GameTimeScale::SetBaseSpeed(1.0f);
    }
};

using Op = std::function<void()>;
// The operations capture nothing, so the table can copy them into any case and run them in any
// order.
const Op Pause = [] { GameTimeScale::SetPaused(true); };
const Op Unpause = [] { GameTimeScale::SetPaused(false); };
const Op Push = [] { GameTimeScale::PushNormalSpeed(); };
const Op Pop = [] { GameTimeScale::PopNormalSpeed(); };
const Op Speed1 = [] { GameTimeScale::SetBaseSpeed(1.0f); };
const Op Speed15 = [] { GameTimeScale::SetBaseSpeed(1.5f); };
const Op ClearPause = [] { GameTimeScale::ClearPause(); };
const Op ClearNormal = [] { GameTimeScale::ClearNormalSpeed(); };

// The counts are those expected after the last operation. The name becomes part of the test's
// name, so it must be unique and hold only letters, digits and underscores.
struct TimeScaleCase {
    const char* name;
    std::vector<Op> ops;
    float timeScale;
    int pauses;
    int normals;
};

class GameTimeScaleTableTest : public GameTimeScaleTest, public ::testing::WithParamInterface<TimeScaleCase> {};

TEST_P(GameTimeScaleTableTest, CombinesTheRequests) {
    // No frame runs between the operations and the checks, so each request must update the time
    // scale at once.
    for (const Op& op : GetParam().ops) op();
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), GetParam().timeScale);
    EXPECT_EQ(GameTimeScale::PauseCount(), GetParam().pauses);
    EXPECT_EQ(GameTimeScale::NormalSpeedCount(), GetParam().normals);
    EXPECT_EQ(GameTimeScale::IsPaused(), GetParam().pauses > 0);
}

// In NestedNormalSpeed two pushes and one pop leave one request, so the scale stays 1 despite the
// base speed of 1.5. The extra releases matter because a count of -1 would swallow the next real
// request. A speed set during a pause does not lift the scale from 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, GameTimeScaleTableTest,
    ::testing::Values(TimeScaleCase{"BattleSpeed1", {Speed1}, 1.0f, 0, 0},
                      TimeScaleCase{"BattleSpeed15", {Speed15}, 1.5f, 0, 0},
                      TimeScaleCase{"NormalSpeedWinsOverBattleSpeed", {Speed15, Push}, 1.0f, 0, 1},
                      TimeScaleCase{"BattleSpeedBackAfterPop", {Speed15, Push, Pop}, 1.5f, 0, 0},
                      TimeScaleCase{"NestedNormalSpeed", {Speed15, Push, Push, Pop}, 1.0f, 0, 1},
                      TimeScaleCase{"PauseWinsOverNormalSpeed", {Speed15, Push, Pause}, 0.0f, 1, 1},
                      TimeScaleCase{"UnpauseGivesNormalSpeed", {Speed15, Push, Pause, Unpause}, 1.0f, 0, 1},
                      TimeScaleCase{"NestedPauses", {Pause, Pause, Unpause}, 0.0f, 1, 0},
                      TimeScaleCase{"ExtraUnpauseStaysAtZero", {Unpause, Speed15}, 1.5f, 0, 0},
                      TimeScaleCase{"ExtraPopStaysAtZero", {Pop, Pop, Speed15}, 1.5f, 0, 0},
                      TimeScaleCase{"ClearPauseAfterThree", {Pause, Pause, Pause, ClearPause}, 1.0f, 0, 0},
                      TimeScaleCase{"ClearNormalSpeed", {Speed15, Push, Push, ClearNormal}, 1.5f, 0, 0},
                      TimeScaleCase{"SpeedChangeWhilePaused", {Pause, Speed15}, 0.0f, 1, 0}),
    [](const auto& info) { return info.param.name; });

// Only the pop applies the limit: 150 - 1 = 149 is cut to 99. Beyond that, pushes and pops no
// longer balance, as 100 pops in all bring 150 pushes back to 0.
TEST_F(GameTimeScaleTest, PopClampsTheCountTo99) {
    for (int i = 0; i < 150; ++i) GameTimeScale::PushNormalSpeed();
    EXPECT_EQ(GameTimeScale::NormalSpeedCount(), 150);
    GameTimeScale::PopNormalSpeed();
    EXPECT_EQ(GameTimeScale::NormalSpeedCount(), 99);
}

TEST_F(GameTimeScaleTest, DeltaTimesFollowTheScaleFromTheNextFrame) {
    GameTimeScale::SetBaseSpeed(1.5f);
    // The delta time follows one frame after the scale is set: 1.5 / 60 = 0.025 s. Under a pause
    // the scaled delta is 0 while the unscaled one stays 1/60 s.
    Frames(1);
    EXPECT_NEAR(GameTimeScale::GetDeltaTime(), 1.5f / 60.0f, 1e-6f);
    GameTimeScale::SetPaused(true);
    Frames(1);
    EXPECT_EQ(GameTimeScale::GetDeltaTime(), 0.0f);
    EXPECT_NEAR(GameTimeScale::GetUnscaledDeltaTime(), 1.0f / 60.0f, 1e-6f);
    EXPECT_EQ(GameTimeScale::GetFrameCount(), Engine::Time::FrameCount());
    EXPECT_FLOAT_EQ(GameTimeScale::GetFixedDeltaTime(), Engine::Time::FixedDeltaTime());
}

}  // namespace
