/*
 * Turns callback-style SDK requests into awaitable tasks. Each method checks the token, creates a
 * completion source, starts the request with a callback that fills the source, sets up a
 * CancelGuard and awaits the source's task. The callback and the guard hold copies of the same
 * source, so either the SDK's answer or a cancellation can end the wait; both use the TrySet forms
 * because the other may have come first. The guard needs the request's handle, so it is made after
 * the request has started.
 */
#include "engine/sdk/SdkTasks.h"

#include <exception>
#include <memory>

#include "engine/async/TaskCompletionSource.h"

namespace Engine::Sdk {

namespace {

// Ends the wait on cancellation and tells the SDK its answer is no longer wanted.
class CancelGuard {
public:
    template <class T, class Drop>
    CancelGuard(const CancellationToken& token, TaskCompletionSource<T> tcs, Drop drop)
        : _registration(token.Register([tcs, drop]() mutable {
              // The request is cancelled before the task ends, so the awaiting code cannot see the
              // cancellation before the SDK has been told.
              drop();
              tcs.TrySetCanceled();
          })) {}
    // Runs when the coroutine leaves its scope, by result or by exception, so a token that lives
    // on keeps no registration for a finished request.
    ~CancelGuard() { _registration.Dispose(); }
    CancelGuard(const CancelGuard&) = delete;
    CancelGuard& operator=(const CancelGuard&) = delete;

private:
    CancellationTokenRegistration _registration;
};

}  // namespace

Task<void> SdkTasks::FetchAsync(IRemoteConfigSdk& sdk, double cacheExpirationSeconds, CancellationToken token) {
    // Checked before the request starts: an already cancelled token throws here and the SDK is not
    // called.
    token.ThrowIfCancellationRequested();
    TaskCompletionSource<> tcs;
    // The callback owns a copy of the source, so it does not depend on the coroutine's locals if
    // it runs after they are gone.
    const SdkOperation op = sdk.Fetch(cacheExpirationSeconds, [tcs](const std::optional<RemoteConfigError>& e) mutable {
        if (e)
            tcs.TrySetException(std::make_exception_ptr(RemoteConfigException(*e)));
        else
            tcs.TrySetResult();
    });
    CancelGuard guard(token, tcs, [op] { op.Cancel(); });
    Task<void> answer = tcs.GetTask();
    co_await answer;
}

Task<bool> SdkTasks::ActivateAsync(IRemoteConfigSdk& sdk, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    TaskCompletionSource<bool> tcs;
    const SdkOperation op = sdk.Activate([tcs](bool activated) mutable { tcs.TrySetResult(activated); });
    CancelGuard guard(token, tcs, [op] { op.Cancel(); });
    auto answer = tcs.GetTask();
    const bool activated = co_await answer;
    co_return activated;
}

Task<DependencyStatus> SdkTasks::CheckAndFixDependenciesAsync(IAnalyticsSdk& sdk, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    TaskCompletionSource<DependencyStatus> tcs;
    const SdkOperation op = sdk.CheckAndFixDependencies([tcs](DependencyStatus s) mutable { tcs.TrySetResult(s); });
    CancelGuard guard(token, tcs, [op] { op.Cancel(); });
    auto answer = tcs.GetTask();
    const DependencyStatus status = co_await answer;
    co_return status;
}

Task<std::optional<std::string>> SdkTasks::GetInstallationIdAsync(IAnalyticsSdk& sdk, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    TaskCompletionSource<std::optional<std::string>> tcs;
    // An absent id completes the task with an empty optional; it is not treated as a failure.
    const SdkOperation op =
        sdk.GetInstallationId([tcs](std::optional<std::string> id) mutable { tcs.TrySetResult(std::move(id)); });
    CancelGuard guard(token, tcs, [op] { op.Cancel(); });
    auto answer = tcs.GetTask();
    std::optional<std::string> id = co_await answer;
    co_return id;
}

Task<ReviewFlowRequest> SdkTasks::RequestReviewFlowAsync(IReviewService& sdk, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    TaskCompletionSource<ReviewFlowRequest> tcs;
    const SdkOperation op = sdk.RequestReviewFlow([tcs](const ReviewFlowRequest& r) mutable { tcs.TrySetResult(r); });
    CancelGuard guard(token, tcs, [op] { op.Cancel(); });
    auto answer = tcs.GetTask();
    ReviewFlowRequest request = co_await answer;
    co_return request;
}

Task<void> SdkTasks::LaunchReviewFlowAsync(IReviewService& sdk, ReviewInfo info, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    TaskCompletionSource<> tcs;
    // A Task<void> has no value to carry a false, so failure becomes an exception that the
    // co_await rethrows.
    const SdkOperation op = sdk.LaunchReviewFlow(info, [tcs](bool launched) mutable {
        if (launched)
            tcs.TrySetResult();
        else
            tcs.TrySetException(std::make_exception_ptr(ReviewFlowException("The review flow could not be launched")));
    });
    CancelGuard guard(token, tcs, [op] { op.Cancel(); });
    Task<void> answer = tcs.GetTask();
    co_await answer;
}

Task<NotificationPermissionStatus> SdkTasks::RequestPermissionAsync(ILocalNotifications& sdk, CancellationToken token) {
    token.ThrowIfCancellationRequested();
    TaskCompletionSource<NotificationPermissionStatus> tcs;
    // The guard's lambda holds its own reference to this handle, so the request object still
    // exists whenever Cancel is called.
    const std::shared_ptr<NotificationPermissionRequest> request =
        sdk.RequestPermission([tcs](NotificationPermissionStatus s) mutable { tcs.TrySetResult(s); });
    CancelGuard guard(token, tcs, [request] { request->Cancel(); });
    auto answer = tcs.GetTask();
    const NotificationPermissionStatus status = co_await answer;
    co_return status;
}

}  // namespace Engine::Sdk
