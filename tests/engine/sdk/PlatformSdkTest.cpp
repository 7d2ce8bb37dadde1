/*
 * Exercises the local implementations of the platform bridge, the review service, the performance
 * counters and the ads SDK, together with the registry that hands them out and the log of calls
 * made to them. The tests script a result or a failure, call the object, step frames by hand where
 * an answer is asynchronous, and then check both the answer and what was recorded. Callbacks
 * arrive only while frames run, so the number of frames between a request and its check is part of
 * what is tested.
 */
#include <gtest/gtest.h>

#include "engine/sdk/LocalAdsSdk.h"
#include "engine/sdk/LocalPerformanceCounters.h"
#include "engine/sdk/LocalPlatformBridge.h"
#include "engine/sdk/LocalReviewService.h"
#include "engine/sdk/SdkRegistry.h"
#include "support/EngineFixture.h"

using namespace Engine;
using namespace Engine::Sdk;

namespace {

class PlatformSdkTest : public Testing::EngineFixture {};

TEST_F(PlatformSdkTest, ApiLevelReadCanFailAndTheNextReadWorks) {
    LocalPlatformBridge bridge(LocalPlatformSettings{30});
    // The one scripted failure is used up by the first read, so the second returns the configured
    // 30. The log counts both, the throwing call included.
    bridge.ScriptApiLevelFailures(1);
    EXPECT_THROW(bridge.ReadApiLevel(), PlatformBridgeError);
    EXPECT_EQ(bridge.ReadApiLevel(), 30);
    EXPECT_EQ(bridge.CallLog().Count("ReadApiLevel"), 2);
}

TEST_F(PlatformSdkTest, VibrationEffectClassOnlyFromApiLevel26) {
    LocalPlatformBridge bridge;
    const VibratorHandles old = bridge.PrepareVibrator(25);
    EXPECT_TRUE(old.HasVibrationService);
    EXPECT_FALSE(old.HasEffectClass);
    EXPECT_EQ(old.EffectConstant, 0);
    // 25 and 26 lie on either side of the boundary: below it there is no effect class and the
    // constant stays 0, from it on the class is there and the constant is -1.
    const VibratorHandles modern = bridge.PrepareVibrator(26);
    EXPECT_TRUE(modern.HasEffectClass);
    EXPECT_EQ(modern.EffectConstant, -1);
}

TEST_F(PlatformSdkTest, HapticsSwitchKeepsItsStateAndGatesVibration) {
    LocalPlatformBridge bridge;
    EXPECT_TRUE(bridge.HapticsEnabled());
    bridge.Vibrate(30);
    bridge.SetHapticsEnabled(false);
    // This call is logged but does not vibrate, which is why the vibration count ends at 1 while
    // the log holds 2 calls.
    bridge.Vibrate(30);
    EXPECT_FALSE(bridge.HapticsEnabled());
    bridge.SetHapticsEnabled(true);
    EXPECT_TRUE(bridge.HapticsEnabled());
    EXPECT_EQ(bridge.VibrationCount(), 1);
    EXPECT_EQ(bridge.CallLog().Count("Vibrate"), 2);
}

TEST_F(PlatformSdkTest, ReviewFlowRequestsThenLaunchesOncePerInformation) {
    // Requests answer after two frames and launches after one; the zero seconds leave frames as
    // the only thing to wait for.
    LocalReviewService review(SdkDelay{2, 0.0}, SdkDelay{1, 0.0});
    std::optional<ReviewFlowRequest> request;
    review.RequestReviewFlow([&](const ReviewFlowRequest& r) { request = r; });
    Frames(1);
    EXPECT_FALSE(request);
    Frames(1);
    ASSERT_TRUE(request);
    ASSERT_FALSE(request->IsError);

    std::vector<bool> launches;
    review.LaunchReviewFlow(request->Info, [&](bool ok) { launches.push_back(ok); });
    // Both launches use the same information and both get an answer, but the second is told false
    // and does not add to LaunchCount.
    review.LaunchReviewFlow(request->Info, [&](bool ok) { launches.push_back(ok); });
    Frames(1);
    EXPECT_EQ(launches, (std::vector<bool>{true, false}));
    EXPECT_EQ(review.LaunchCount(), 1);

    review.ScriptRequestError("no store");
    review.RequestReviewFlow([&](const ReviewFlowRequest& r) { request = r; });
    Frames(2);
    EXPECT_TRUE(request->IsError);
    EXPECT_EQ(request->Error, "no store");

    bool called = false;
    // Cancelling the returned handle drops the callback. Three frames are more than the two-frame
    // delay, so silence here means cancelled and not merely late. The request itself still counts,
    // giving 3 in all.
    review.RequestReviewFlow([&](const ReviewFlowRequest&) { called = true; }).Cancel();
    Frames(3);
    EXPECT_FALSE(called);
    EXPECT_EQ(review.RequestCount(), 3);
}

TEST_F(PlatformSdkTest, FrameTimingsComeFromTheFrameLoopOrAScript) {
    LocalPerformanceCounters counters;
    counters.CaptureFrameTimings();
    EXPECT_FALSE(counters.LatestFrameTiming()) << "no frame has run yet";
    Frames(3);
    counters.CaptureFrameTimings();
    ASSERT_TRUE(counters.LatestFrameTiming());
    // The fixture's frames last 1/60 s, so the expected CPU time is about 16.667 ms. The frame
    // loop supplies no GPU time, hence the 0.0 below.
    EXPECT_NEAR(counters.LatestFrameTiming()->CpuFrameTimeMs, 1000.0 / 60.0, 1e-3);
    EXPECT_EQ(counters.LatestFrameTiming()->GpuFrameTimeMs, 0.0);

    counters.ScriptFrameTiming(Sdk::FrameTiming{12.5, 3.0});
    counters.CaptureFrameTimings();
    EXPECT_EQ(counters.LatestFrameTiming()->GpuFrameTimeMs, 3.0);
    // Switching timings off also hides the earlier result: after the next capture there is no
    // timing at all, not the scripted 12.5 and 3.0 again.
    counters.SetTimingsSupported(false);
    counters.CaptureFrameTimings();
    EXPECT_FALSE(counters.LatestFrameTiming());

    EXPECT_EQ(counters.CallLog().Count("CaptureFrameTimings"), 4);

    EXPECT_GE(counters.TotalAllocatedMemory(), 0);
    counters.ScriptMemory(64 << 20, 8 << 20);
    EXPECT_EQ(counters.TotalAllocatedMemory(), 64 << 20);
    EXPECT_EQ(counters.TotalUnusedReservedMemory(), 8 << 20);
}

TEST_F(PlatformSdkTest, RegistryHandsOutStandInsAndRefusesToReplaceOneInUse) {
    auto& registry = SdkRegistry::Get();
    auto ads = std::make_unique<LocalAdsSdk>();
    // The address is kept before ownership moves into the registry, so the later checks can tell
    // this very object from an equal one.
    LocalAdsSdk* installed = ads.get();
    EXPECT_TRUE(registry.Install(std::unique_ptr<IAdsSdk>(std::move(ads))));
    EXPECT_EQ(&registry.Ads(), installed);
    // This install comes after Ads() has handed out a reference. Refusing it keeps that reference
    // valid: the call returns false, logs an error and leaves the first object in place.
    EXPECT_FALSE(registry.Install(std::unique_ptr<IAdsSdk>(std::make_unique<LocalAdsSdk>())));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be replaced"));
    EXPECT_EQ(&registry.Ads(), installed);

    EXPECT_NE(dynamic_cast<LocalPlatformBridge*>(&registry.Platform()), nullptr);
    EXPECT_EQ(registry.Network().InternetReachability(), NetworkReachability::ReachableViaLocalAreaNetwork);
}

}  // namespace

namespace {

// A stand-in called every frame keeps only its latest calls, in order, and a reused entry carries nothing of the
// call it held before.
TEST(SdkCallLogTest, KeepsTheLatestCallsOnlyAndReusesEntriesCleanly) {
    Engine::Sdk::SdkCallLog log;
    // Far more calls than the log keeps, so old entries must be dropped and reused several times
    // before the checks.
    const size_t total = Engine::Sdk::SdkCallLog::KeptCalls * 3 + 7;
    for (size_t i = 0; i < total; ++i) log.Record("WithArgs", {"one", "two", std::to_string(i)});
    // A call without arguments after many with three: strings left over in a reused entry would
    // show up in its Args.
    log.Record("Bare");
    const auto& calls = log.Calls();
    ASSERT_LE(calls.size(), Engine::Sdk::SdkCallLog::KeptCalls);
    // The lower bound lets the log drop old calls in batches of up to half its capacity, so it
    // need not be exactly full.
    ASSERT_GE(calls.size(), Engine::Sdk::SdkCallLog::KeptCalls / 2);
    EXPECT_EQ(calls.back().Method, "Bare");
    EXPECT_TRUE(calls.back().Args.empty());
    const auto& previous = calls[calls.size() - 2];
    EXPECT_EQ(previous.Args, (std::vector<std::string>{"one", "two", std::to_string(total - 1)}));
    // The loop stops before the last entry, because "Bare" has no third argument to parse.
    for (size_t i = 1; i + 1 < calls.size(); ++i)
        ASSERT_EQ(std::stoul(calls[i].Args[2]), std::stoul(calls[i - 1].Args[2]) + 1) << "in order, none lost";
    EXPECT_EQ(log.Count("Bare"), 1);
    log.Clear();
    EXPECT_TRUE(log.Calls().empty());
    log.Record("After");
    EXPECT_EQ(log.Methods(), std::vector<std::string>{"After"});
}

}  // namespace
