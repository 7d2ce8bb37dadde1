/*
 * Checks the SdkTasks wrappers that turn callback-style SDK requests into tasks a coroutine can
 * await. A test starts a task, steps frames so that the local SDK can answer, and then looks at
 * the status or the result. Service failures surface as exceptions from GetResult or co_await,
 * whereas cancellation shows as the Canceled status.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/async/CancellationTokenSource.h"
#include "engine/sdk/LocalAnalyticsSdk.h"
#include "engine/sdk/LocalNotifications.h"
#include "engine/sdk/LocalRemoteConfigSdk.h"
#include "engine/sdk/LocalReviewService.h"
#include "engine/sdk/SdkFixture.h"
#include "engine/sdk/SdkTasks.h"

using namespace Engine;
using namespace Engine::Sdk;

namespace {

class SdkTasksTest : public Testing::SdkFixture {
protected:
    // The limit of 300 frames turns a task that never completes into a failure instead of a hang.
    // An ASSERT inside a helper leaves only the helper, so the calling test carries on after it.
    template <class T>
    void RunUntilDone(Task<T>& task) {
        task.Start();
        host->RunUntil([&] { return task.IsCompleted(); }, 300);
        ASSERT_TRUE(task.IsCompleted());
    }
};

// What a caller awaits: fetch, activate, read (coroutines stay free functions for GCC 12).
Task<std::string> FetchActivateRead(IRemoteConfigSdk* sdk, std::string key) {
    // A failed fetch throws out of this co_await and skips the activation. `key` is taken by value
    // so that it lives in the coroutine's frame across the waits; the SDK is only pointed to and
    // must outlive the task.
    co_await SdkTasks::FetchAsync(*sdk, 0.0);
    const bool activated = co_await SdkTasks::ActivateAsync(*sdk);
    if (!activated) co_return std::string("not activated");
    co_return sdk->GetValue(key).StringValue();
}

TEST_F(SdkTasksTest, RemoteConfigAwaitsFetchAndActivation) {
    LocalRemoteConfigSettings s;
    s.BuiltInValues = {{"k", "v"}};
    LocalRemoteConfigSdk sdk(s);
    auto task = FetchActivateRead(&sdk, "k");
    RunUntilDone(task);
    EXPECT_EQ(task.GetResult(), "v");
}

TEST_F(SdkTasksTest, FailedFetchFaultsWithTheServiceError) {
    LocalRemoteConfigSdk sdk;
    sdk.ScriptFetchFailure(RemoteConfigErrorCode::Throttled, "slow down");
    auto task = SdkTasks::FetchAsync(sdk, 0.0);
    RunUntilDone(task);
    // Checked before GetResult, which rethrows the stored fault.
    ASSERT_EQ(task.Status(), TaskStatus::Faulted);
    try {
        task.GetResult();
        FAIL() << "no fault";
    } catch (const RemoteConfigException& e) {
        EXPECT_EQ(e.Code, RemoteConfigErrorCode::Throttled);
        EXPECT_EQ(e.Message, "slow down");
    }
}

TEST_F(SdkTasksTest, CancellationEndsTheWaitAndDropsTheAnswer) {
    LocalAnalyticsSdk sdk;
    // An answer due after ten frames leaves room to cancel at frame two, while it is still
    // pending.
    sdk.ScriptDependencyCheck(DependencyStatus::Available, SdkDelay{10, 0.0});
    CancellationTokenSource cts;
    auto task = SdkTasks::CheckAndFixDependenciesAsync(sdk, cts.Token());
    task.Start();
    Frames(2);
    cts.Cancel();
    // No frame runs between Cancel and this check, so the task must end within the Cancel call
    // itself.
    EXPECT_EQ(task.Status(), TaskStatus::Canceled);
    // Runs well past the tenth frame, when the dropped answer would have been due.
    Frames(20);

    CancellationTokenSource already;
    already.Cancel();
    LocalReviewService review;
    auto request = SdkTasks::RequestReviewFlowAsync(review, already.Token());
    RunUntilDone(request);
    EXPECT_EQ(request.Status(), TaskStatus::Canceled);
    EXPECT_EQ(review.RequestCount(), 0) << "an already cancelled token asks nothing";
}

Task<int> RequestAndLaunch(IReviewService* review) {
    const ReviewFlowRequest request = co_await SdkTasks::RequestReviewFlowAsync(*review);
    // A failed request is checked as a value here, whereas a failed launch throws from the
    // co_await below. A result of 1 therefore means that both steps went through.
    if (request.IsError) co_return 0;
    co_await SdkTasks::LaunchReviewFlowAsync(*review, request.Info);
    co_return 1;
}

TEST_F(SdkTasksTest, ReviewFlowAndOtherAnswersComeThroughTheirTasks) {
    LocalReviewService review;
    auto flow = RequestAndLaunch(&review);
    RunUntilDone(flow);
    EXPECT_EQ(flow.GetResult(), 1);
    EXPECT_EQ(review.LaunchCount(), 1);

    // This information came from no request, so the launch is refused and the task faults.
    auto badLaunch = SdkTasks::LaunchReviewFlowAsync(review, ReviewInfo{999});
    RunUntilDone(badLaunch);
    EXPECT_THROW(badLaunch.GetResult(), ReviewFlowException);

    LocalAnalyticsSettings settings;
    settings.InstallationId = "fixed-id";
    LocalAnalyticsSdk analytics(settings);
    auto id = SdkTasks::GetInstallationIdAsync(analytics);
    RunUntilDone(id);
    EXPECT_EQ(id.GetResult(), "fixed-id");

    LocalNotifications notifications;
    // The answer is held back for three frames, so the task really has to wait for it.
    notifications.ScriptPermission(NotificationPermissionStatus::BlockedForApp, SdkDelay{3, 0.0});
    auto permission = SdkTasks::RequestPermissionAsync(notifications);
    RunUntilDone(permission);
    EXPECT_EQ(permission.GetResult(), NotificationPermissionStatus::BlockedForApp);
}

}  // namespace
