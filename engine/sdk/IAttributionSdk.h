#pragma once

#include <string>
#include <utility>
#include <vector>

namespace Engine::Sdk {

enum class AttributionEnvironment { Sandbox, Production };

// The SDK's log levels, with its numbers.
enum class AttributionLogLevel { Verbose = 1, Debug = 2, Info = 3, Warn = 4, Error = 5, Assert = 6, Suppress = 7 };

const char* AttributionEnvironmentName(AttributionEnvironment environment);
const char* AttributionLogLevelName(AttributionLogLevel level);

struct AttributionConfig {
    std::string AppToken;
    AttributionEnvironment Environment = AttributionEnvironment::Production;
    // Without it a Suppress level is lowered to Assert, as the SDK does.
    bool AllowSuppressLogLevel = false;
    AttributionLogLevel LogLevel = AttributionLogLevel::Info;
    bool LaunchDeferredDeeplink = false;
    bool AdServicesAttribution = false;
    bool ReadAdvertisingId = false;
    bool StoreNetworkAttribution = false;
};

struct AttributionEvent {
    std::string Token;
    std::vector<std::pair<std::string, std::string>> CallbackParameters;

    explicit AttributionEvent(std::string token = {}) : Token(std::move(token)) {}
    void AddCallbackParameter(std::string key, std::string value) {
        CallbackParameters.emplace_back(std::move(key), std::move(value));
    }
};

struct AttributionAdRevenue {
    // The SDK's identifier of the ads mediation SDK that paid.
    static constexpr const char* MediationSource = "local_mediation";

    std::string Source;
    double Amount = 0.0;
    std::string Currency;
    std::string Network;
    std::string AdUnit;
    std::string Placement;

    explicit AttributionAdRevenue(std::string source = MediationSource) : Source(std::move(source)) {}
    void SetRevenue(double amount, std::string currency) {
        Amount = amount;
        Currency = std::move(currency);
    }
};

// The attribution SDK. It answers nothing: events and revenue are sent on the SDK's side.
class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;
    virtual void Start(const AttributionConfig& config) = 0;
    virtual void TrackEvent(const AttributionEvent& event) = 0;
    virtual void TrackAdRevenue(const AttributionAdRevenue& revenue) = 0;
};

}  // namespace Engine::Sdk
