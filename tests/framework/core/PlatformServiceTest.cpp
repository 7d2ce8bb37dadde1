#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/sdk/LocalPlatformBridge.h"
#include "engine/sdk/LocalReviewService.h"
#include "engine/sdk/SdkRegistry.h"
#include "framework/core/PlatformService.h"
#include "support/EngineFixture.h"

using namespace BrelFramework::Fw;
using namespace Engine;
using namespace Engine::Sdk;

namespace {

class PlatformServiceTest : public Testing::EngineFixture {
protected:
    // The registry owns the installed bridge, so the returned reference is valid only as long as
    // the registry keeps it. Review below works the same way.
    LocalPlatformBridge& Bridge(LocalPlatformSettings settings = {}) {
        auto bridge = std::make_unique<LocalPlatformBridge>(settings);
        LocalPlatformBridge& raw = *bridge;
        SdkRegistry::Get().Install(std::move(bridge));
        return raw;
    }
    LocalReviewService& Review() {
        auto review = std::make_unique<LocalReviewService>();
        LocalReviewService& raw = *review;
        SdkRegistry::Get().Install(std::move(review));
        return raw;
    }
};

struct HapticsCase {
    int apiLevel;
    bool hasEffectClass;
    int constant;
    friend void PrintTo(const HapticsCase& c, std::ostream* os) { *os << "api " << c.apiLevel; }
};

class HapticsCases : public PlatformServiceTest, public ::testing::WithParamInterface<HapticsCase> {};

TEST_P(HapticsCases, ArePreparedForTheApiLevelWhichIsReadOnce) {
    const HapticsCase& c = GetParam();
    // The 7 is the effect constant the bridge has to offer. At API level 26 it is taken over,
    // while at 25 there is no effect class and the constant stays 0.
    LocalPlatformBridge& bridge = Bridge({c.apiLevel, true, 7});
    const AndroidHaptics& haptics = PlatformService::Haptics();
    EXPECT_TRUE(haptics.Enabled());
    EXPECT_TRUE(haptics.HasVibrationService());
    EXPECT_EQ(haptics.HasEffectClass(), c.hasEffectClass);
    EXPECT_EQ(haptics.EffectConstant(), c.constant);
    EXPECT_EQ(PlatformService::GetApiLevel(), c.apiLevel);
    EXPECT_EQ(PlatformService::GetApiLevel(), c.apiLevel);
    EXPECT_EQ(bridge.CallLog().Count("ReadApiLevel"), 1) << "cached after the first read";
}

INSTANTIATE_TEST_SUITE_P(ApiLevels, HapticsCases,
                         ::testing::Values(HapticsCase{25, false, 0}, HapticsCase{26, true, 7}),
                         [](const auto& info) { return "api" + std::to_string(info.param.apiLevel); });

TEST_F(PlatformServiceTest, AFailedApiLevelReadIsPassedOnAndTriedAgain) {
    LocalPlatformBridge& bridge = Bridge();
    // Only the first read fails. It throws out of Haptics and leaves nothing cached, so
    // GetApiLevel reads again and gets 34. The last Haptics call uses that cached value, which
    // makes two reads in the log, the failed one included.
    bridge.ScriptApiLevelFailures(1);
    EXPECT_THROW(PlatformService::Haptics(), PlatformBridgeError);
    EXPECT_EQ(PlatformService::GetApiLevel(), 34);
    EXPECT_TRUE(PlatformService::Haptics().HasEffectClass());
    EXPECT_EQ(bridge.CallLog().Count("ReadApiLevel"), 2);
}

TEST_F(PlatformServiceTest, TogglingHapticsChangesOnlyTheSwitch) {
    LocalPlatformBridge& bridge = Bridge();
    AndroidHaptics& haptics = PlatformService::Haptics();
    // Counted after Haptics has been prepared, since preparing it calls the bridge as well. From
    // here on the two toggles may add exactly two calls, and no vibration.
    const size_t callsBefore = bridge.CallLog().Calls().size();
    haptics.SetEnabled(false);
    EXPECT_FALSE(haptics.Enabled());
    EXPECT_FALSE(bridge.HapticsEnabled()) << "a vibration asked of the bridge honours the switch";
    haptics.SetEnabled(true);
    EXPECT_TRUE(haptics.Enabled());
    EXPECT_EQ(bridge.CallLog().Calls().size(), callsBefore + 2);
    EXPECT_EQ(bridge.CallLog().Count("SetHapticsEnabled"), 2);
    EXPECT_EQ(bridge.VibrationCount(), 0);
}

TEST_F(PlatformServiceTest, ConsentIsAnsweredBeforeTheCallReturns) {
    bool called = false;
    // Both start values differ from the expected answer, so the checks can pass only if the
    // callback really wrote an empty text and false.
    std::string text = "unset";
    bool value = true;
    PlatformService::RequestConsent([&](const std::string& t, bool v) {
        called = true;
        text = t;
        value = v;
    });
    EXPECT_TRUE(called);
    EXPECT_EQ(text, "");
    EXPECT_FALSE(value);
}

TEST_F(PlatformServiceTest, ReviewLaunchesAfterASuccessfulRequest) {
    LocalReviewService& review = Review();
    Task<void> flow = PlatformService::RequestReviewAsync({});
    flow.Start();
    // The flow needs frames to finish. The limit of 20 keeps a flow that never ends from hanging
    // the test, and the status check below then fails.
    host->RunUntil([&] { return flow.IsCompleted(); }, 20);
    EXPECT_EQ(flow.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(review.RequestCount(), 1);
    EXPECT_EQ(review.LaunchCount(), 1);
}

TEST_F(PlatformServiceTest, ARefusedReviewRequestEndsQuietly) {
    LocalReviewService& review = Review();
    review.ScriptRequestError("not now");
    Task<void> flow = PlatformService::RequestReviewAsync({});
    flow.Start();
    host->RunUntil([&] { return flow.IsCompleted(); }, 20);
    // A refused request counts as a normal end for the caller: the task succeeds and no error
    // comes out, but the review is not launched.
    EXPECT_EQ(flow.Status(), TaskStatus::Succeeded);
    EXPECT_EQ(review.LaunchCount(), 0);
}

TEST_F(PlatformServiceTest, ReviewWithACancelledTokenAsksNothing) {
    LocalReviewService& review = Review();
    CancellationTokenSource cancelled;
    // The token is cancelled before the flow starts, so the task must end as cancelled within
    // Start, without a frame and without a request to the review service.
    cancelled.Cancel();
    Task<void> flow = PlatformService::RequestReviewAsync(cancelled.Token());
    flow.Start();
    EXPECT_EQ(flow.Status(), TaskStatus::Canceled);
    EXPECT_EQ(review.RequestCount(), 0);

    // The second part cancels a flow that is already under way, one frame after its start. The
    // five extra frames at the end would show a launch that came late, after the task had ended.
    CancellationTokenSource later;
    Task<void> waiting = PlatformService::RequestReviewAsync(later.Token());
    waiting.Start();
    Frames(1);
    later.Cancel();
    host->RunUntil([&] { return waiting.IsCompleted(); }, 20);
    EXPECT_EQ(waiting.Status(), TaskStatus::Canceled);
    Frames(5);
    EXPECT_EQ(review.LaunchCount(), 0);
}

}  // namespace
