/*
 * Drives the engine clock, the random source and the host's quit handling through an engine
 * fixture, and checks what a frame later reads back. The table tests set a time scale and a frame
 * length, run some frames, then compare scaled, unscaled and real time with the fixed steps
 * counted by a component. Other tests cover when a scale change applies, seeding and ranges, and
 * number conversion.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

class TimeTest : public Testing::EngineFixture {};

struct TimeCase {
    const char* name;
    float timeScale;
    double frameSeconds;
    int frames;
    float expectedDelta;
    float expectedUnscaledDelta;
    double expectedTime;
    int expectedFixedSteps;
    friend void PrintTo(const TimeCase& c, std::ostream* os) { *os << c.name; }
};

class TimeCases : public TimeTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(TimeCases, ScalingClampingAndFixedSteps) {
    const TimeCase& c = GetParam();
    struct FixedCounter : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* counter = GameObject::Create("F")->AddComponent<FixedCounter>();
    // The scale must be set before any frame runs, because a change reaches DeltaTime only with
    // the next frame.
    Time::SetTimeScale(c.timeScale);
    host->SetFrameSeconds(c.frameSeconds);
    Frames(c.frames);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), c.expectedDelta);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), c.expectedUnscaledDelta);
    EXPECT_NEAR(Time::TimeAsDouble(), c.expectedTime, 1e-6);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), c.frameSeconds * c.frames, 1e-9) << "real time is never clamped";
    EXPECT_EQ(Time::FrameCount(), c.frames);
    EXPECT_EQ(counter->steps, c.expectedFixedSteps);
}

// 50 steps in 1 s put the fixed step at 0.02 s of scaled time, so 1.5 s gives 75 and a paused
// clock none. The stall's third of a second would hold 16 steps; the cap leaves 5.
INSTANTIATE_TEST_SUITE_P(
    Table, TimeCases,
    ::testing::Values(TimeCase{"normal", 1.0f, 1.0 / 60, 60, 1.0f / 60, 1.0f / 60, 1.0, 50},
                      TimeCase{"paused", 0.0f, 1.0 / 60, 60, 0.0f, 1.0f / 60, 0.0, 0},
                      TimeCase{"fast", 1.5f, 1.0 / 60, 60, 1.5f / 60, 1.0f / 60, 1.5, 75},
                      // A 2 s stall counts as a third of a second, and runs at most 5 fixed steps a frame.
                      TimeCase{"stall", 1.0f, 2.0, 1, 1.0f / 3, 1.0f / 3, 1.0 / 3, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimeTest, TimeScaleChangeTakesEffectFromTheNextFrame) {
    Frames(1);
    Time::SetTimeScale(0.0f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 60);
    Frames(1);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    // A negative scale is stored as 0, so time cannot run backwards.
    Time::SetTimeScale(-3.0f);
    EXPECT_EQ(Time::TimeScale(), 0.0f);
}

TEST_F(TimeTest, RandomRangesAndSeeding) {
    Random::InitState(42);
    // Both start outside the range, so the first draw replaces them.
    int lo = 100, hi = -100;
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(0, 3);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        float f = Random::Range(0.0f, 1.0f);
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
    }
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 2) << "the int range excludes its top";
    // An empty or reversed range gives its first argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 1), 5);

    Random::InitState(7);
    const int a = Random::Range(0, 1000000);
    Random::InitState(7);
    EXPECT_EQ(Random::Range(0, 1000000), a);
}

TEST(MathfTest, SaturatingTruncation) {
    EXPECT_EQ(Mathf::SaturatingTruncate(std::nan("")), 0);
    EXPECT_EQ(Mathf::SaturatingTruncate(1e20), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::SaturatingTruncate(-1e20), std::numeric_limits<int>::min());
    EXPECT_EQ(Mathf::SaturatingTruncate(-2.9), -2);
    EXPECT_EQ(Mathf::SaturatingTruncate(std::numeric_limits<double>::infinity()), std::numeric_limits<int>::max());
    // Halves round to the even neighbour: 2.5 down to 2, 3.5 up to 4.
    EXPECT_EQ(Mathf::RoundToInt(2.5), 2);
    EXPECT_EQ(Mathf::RoundToInt(3.5), 4);
}

TEST_F(TimeTest, QuitStopsTheHost) {
    struct Quitter : Component {
        void Update() override {
            if (Time::FrameCount() == 5) Application::Quit();
        }
    };
    GameObject::Create("Q")->AddComponent<Quitter>();
    // The limit of 100 ends the run even if the quit is missed.
    EXPECT_EQ(host->RunUntilQuit(100), 5);
}

}  // namespace
