#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/sdk/IReviewService.h"
#include "engine/sdk/SdkCallLog.h"
#include "engine/sdk/SdkDispatcher.h"

namespace Engine::Sdk {

// The review flow on the desktop and in tests: there is no store to rate in, so a launch is only counted and
// logged.
class LocalReviewService : public IReviewService {
public:
    explicit LocalReviewService(SdkDelay requestDelay = {2, 0.0}, SdkDelay launchDelay = {2, 0.0});

    SdkOperation RequestReviewFlow(std::function<void(const ReviewFlowRequest&)> done) override;
    SdkOperation LaunchReviewFlow(const ReviewInfo& info, std::function<void(bool launched)> done) override;

    // ---- test driver
    // The next request reports this error.
    void ScriptRequestError(std::string error) { _requestError = std::move(error); }
    int RequestCount() const { return _requests; }
    int LaunchCount() const { return _launches; }
    const SdkCallLog& CallLog() const { return _calls; }

private:
    SdkDelay _requestDelay;
    SdkDelay _launchDelay;
    std::string _requestError;
    std::set<int> _issued;
    int _nextInfo = 1;
    int _requests = 0;
    int _launches = 0;
    SdkCallLog _calls;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace Engine::Sdk
