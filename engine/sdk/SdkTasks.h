#pragma once

#include <optional>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/sdk/IAnalyticsSdk.h"
#include "engine/sdk/ILocalNotifications.h"
#include "engine/sdk/IRemoteConfigSdk.h"
#include "engine/sdk/IReviewService.h"

namespace Engine::Sdk {

// The SDKs' asynchronous requests as tasks. Each starts its request when first awaited; a cancelled token ends
// the task with OperationCanceledException and drops the SDK's answer. The SDK must outlive the task.
class SdkTasks {
public:
    // Faults with RemoteConfigException when the fetch fails.
    static Task<void> FetchAsync(IRemoteConfigSdk& sdk, double cacheExpirationSeconds, CancellationToken token = {});
    static Task<bool> ActivateAsync(IRemoteConfigSdk& sdk, CancellationToken token = {});
    static Task<DependencyStatus> CheckAndFixDependenciesAsync(IAnalyticsSdk& sdk, CancellationToken token = {});
    static Task<std::optional<std::string>> GetInstallationIdAsync(IAnalyticsSdk& sdk, CancellationToken token = {});
    static Task<ReviewFlowRequest> RequestReviewFlowAsync(IReviewService& sdk, CancellationToken token = {});
    // Faults with ReviewFlowException when the flow could not be launched.
    static Task<void> LaunchReviewFlowAsync(IReviewService& sdk, ReviewInfo info, CancellationToken token = {});
    // Completes with the answer once the request is no longer pending.
    static Task<NotificationPermissionStatus> RequestPermissionAsync(ILocalNotifications& sdk,
                                                                     CancellationToken token = {});
};

}  // namespace Engine::Sdk
