#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "engine/sdk/SdkOperation.h"

namespace Engine::Sdk {

// What the review service hands back to launch the flow with.
struct ReviewInfo {
    int Id = 0;
};

struct ReviewFlowRequest {
    bool IsError = false;
    std::string Error;
    ReviewInfo Info;
};

// The review flow could not be launched, as the awaitable form reports it.
class ReviewFlowException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The in-app review service: a request prepares the flow, a launch shows it (the player may rate or not; the
// service never tells).
class IReviewService {
public:
    virtual ~IReviewService() = default;
    virtual SdkOperation RequestReviewFlow(std::function<void(const ReviewFlowRequest&)> done) = 0;
    // Answers whether the flow was launched (an error when the information is not from a request).
    virtual SdkOperation LaunchReviewFlow(const ReviewInfo& info, std::function<void(bool launched)> done) = 0;
};

}  // namespace Engine::Sdk
