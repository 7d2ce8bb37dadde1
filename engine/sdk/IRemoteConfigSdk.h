#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/sdk/RemoteConfigValue.h"
#include "engine/sdk/SdkEvent.h"
#include "engine/sdk/SdkOperation.h"

namespace Engine::Sdk {

namespace RemoteConfigErrorCode {
constexpr int None = 0;
constexpr int Unknown = 1;
constexpr int FetchFailed = 2;  // the server could not be reached or did not answer
constexpr int Throttled = 3;
constexpr int Internal = 4;  // the server's answer could not be read
}  // namespace RemoteConfigErrorCode

struct RemoteConfigError {
    int Code = RemoteConfigErrorCode::Unknown;
    std::string Message;
};

// A failed fetch, as the awaitable form reports it.
class RemoteConfigException : public std::runtime_error {
public:
    explicit RemoteConfigException(RemoteConfigError error)
        : std::runtime_error(error.Message), Code(error.Code), Message(std::move(error.Message)) {}
    int Code;
    std::string Message;
};

// A real-time update: the keys whose fetched values differ from the active ones, or the error of the update.
struct RemoteConfigUpdate {
    std::vector<std::string> UpdatedKeys;
    std::optional<RemoteConfigError> Error;
};

// The remote configuration service: fetch the server's values, activate them, read them by key.
class IRemoteConfigSdk {
public:
    virtual ~IRemoteConfigSdk() = default;

    // Raised when the server's values change while the game runs; the new values are fetched but not active.
    SdkEvent<const RemoteConfigUpdate&> ConfigUpdated;

    // Fetches unless the last fetch is younger than `cacheExpirationSeconds` (0: always ask the server).
    // Answers none on success, else the error.
    virtual SdkOperation Fetch(double cacheExpirationSeconds,
                               std::function<void(const std::optional<RemoteConfigError>&)> done) = 0;
    // Makes the fetched values the active ones; answers whether there were fetched values to activate.
    virtual SdkOperation Activate(std::function<void(bool)> done) = 0;
    // Keys of the active values, sorted.
    virtual std::vector<std::string> Keys() const = 0;
    // The active value of `key`; a static empty value when there is none.
    virtual RemoteConfigValue GetValue(const std::string& key) const = 0;
};

}  // namespace Engine::Sdk
