/*
 * Imitates a store's review flow in two steps: a request hands out a numbered ReviewInfo, and a
 * launch uses it up. Both outcomes are decided during the call; the dispatcher only delays the
 * answer, which is dropped if the operation was cancelled or the service is gone.
 */
#include "engine/sdk/LocalReviewService.h"

#include "engine/core/Log.h"

namespace Engine::Sdk {

LocalReviewService::LocalReviewService(SdkDelay requestDelay, SdkDelay launchDelay)
    : _requestDelay(requestDelay), _launchDelay(launchDelay) {}

SdkOperation LocalReviewService::RequestReviewFlow(std::function<void(const ReviewFlowRequest&)> done) {
    _calls.Record("RequestReviewFlow");
    ++_requests;
    SdkOperation op = SdkOperation::Start();
    ReviewFlowRequest result;
    if (!_requestError.empty()) {
        result.IsError = true;
        result.Error = std::move(_requestError);
        // A moved-from string has unspecified content, so clearing it is what limits the scripted
        // error to one request.
        _requestError.clear();
    } else {
        result.Info = ReviewInfo{_nextInfo++};
        _issued.insert(result.Info.Id);
    }
    SdkDispatcher::Get().Post(
        _life,
        [op, result, done = std::move(done)] {
            if (op.Finish() && done) done(result);
        },
        _requestDelay);
    return op;
}

SdkOperation LocalReviewService::LaunchReviewFlow(const ReviewInfo& info, std::function<void(bool launched)> done) {
    _calls.Record("LaunchReviewFlow", {std::to_string(info.Id)});
    SdkOperation op = SdkOperation::Start();
    // Each information launches one flow.
    const bool valid = _issued.erase(info.Id) > 0;
    // An id that was never issued or was launched before fails here: launching id 1 twice answers
    // true, then false, and counts one launch.
    if (valid) {
        ++_launches;
        Log::Info("Review flow launched (there is no store to rate in on the desktop)");
    } else {
        Log::Warning("Review flow: launched without a review information from a request");
    }
    SdkDispatcher::Get().Post(
        _life,
        [op, valid, done = std::move(done)] {
            if (op.Finish() && done) done(valid);
        },
        _launchDelay);
    return op;
}

}  // namespace Engine::Sdk
