#include <gtest/gtest.h>

#include <vector>

#include "engine/host/FramePacer.h"
#include "engine/host/HostEvents.h"
#include "support/EngineFixture.h"

using namespace Engine;

namespace {

// A clock that only moves when the frame "works" or the pacer sleeps.
struct FakeTime {
    double now = 100.0;
    std::vector<double> sleeps;
    FramePacer Pacer() {
        return FramePacer([this] { return now; },
                          [this](double s) {
                              sleeps.push_back(s);
                              now += s;
                          });
    }
};

TEST(FramePacerTest, MeasuresWorkAndFrameTimeAndSleepsTheRestOfThePeriod) {
    FakeTime t;
    FramePacer pacer = t.Pacer();
    pacer.SetTargetFrameRate(50);  // 20 ms frames

    EXPECT_DOUBLE_EQ(pacer.BeginFrame(), 0.02);  // the first frame takes one period
    EXPECT_FALSE(pacer.HasLast());
    t.now += 0.005;
    pacer.EndWork();
    t.now += 0.001;  // presenting
    pacer.WaitForNextFrame();
    ASSERT_EQ(t.sleeps.size(), 1u);
    EXPECT_NEAR(t.sleeps[0], 0.014, 1e-9);

    EXPECT_NEAR(pacer.BeginFrame(), 0.02, 1e-9);
    ASSERT_TRUE(pacer.HasLast());
    EXPECT_NEAR(pacer.Last().cpuFrameTime, 5.0, 1e-6);
    EXPECT_NEAR(pacer.Last().frameTime, 20.0, 1e-6);
    EXPECT_EQ(pacer.Last().gpuFrameTime, 0.0);

    // A late frame sleeps nothing, and the next one is not hurried.
    t.now += 0.035;
    pacer.EndWork();
    pacer.WaitForNextFrame();
    EXPECT_EQ(t.sleeps.size(), 1u);
    EXPECT_NEAR(pacer.BeginFrame(), 0.035, 1e-9);
    EXPECT_NEAR(pacer.Last().cpuFrameTime, 35.0, 1e-6);
    t.now += 0.002;
    pacer.EndWork();
    pacer.WaitForNextFrame();
    ASSERT_EQ(t.sleeps.size(), 2u);
    EXPECT_NEAR(t.sleeps[1], 0.018, 1e-9);

    // Without a cap nothing sleeps; a frame that never ended its work counts whole.
    pacer.SetTargetFrameRate(0);
    pacer.BeginFrame();
    t.now += 0.004;
    pacer.WaitForNextFrame();
    EXPECT_EQ(t.sleeps.size(), 2u);
    EXPECT_NEAR(pacer.BeginFrame(), 0.004, 1e-9);
    EXPECT_NEAR(pacer.Last().cpuFrameTime, 4.0, 1e-6);
}

class HostEventsTest : public Testing::EngineFixture {};

TEST_F(HostEventsTest, BackPressesReachHandlersInTheNextInputPhaseAndQuittingIsRaisedOnce) {
    HostEvents& events = HostEvents::Get();
    int backs = 0;
    events.BackPressed().Add([&] {
        if (++backs == 1) events.QueueBackPress();  // waits for the frame after
    });
    events.QueueBackPress();
    EXPECT_EQ(backs, 0);
    Frames(1);
    EXPECT_EQ(backs, 1);
    Frames(1);
    EXPECT_EQ(backs, 2);
    Frames(1);
    EXPECT_EQ(backs, 2);

    int quits = 0;
    events.Quitting().Add([&] {
        ++quits;
        throw std::runtime_error("disk full");
    });
    events.NotifyQuitting();
    events.NotifyQuitting();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(events.HasQuit());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "disk full"));
}

}  // namespace
