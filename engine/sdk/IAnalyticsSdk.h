#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/sdk/SdkOperation.h"

namespace Engine::Sdk {

// Result of the analytics service's dependency check and fix.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

const char* DependencyStatusName(DependencyStatus status);

// One event parameter: a text, or a floating-point number.
struct AnalyticsParameter {
    std::string Name;
    std::variant<std::string, double> Value;

    static AnalyticsParameter Text(std::string name, std::string value) { return {std::move(name), std::move(value)}; }
    static AnalyticsParameter Number(std::string name, double value) { return {std::move(name), value}; }
    bool IsNumber() const { return std::holds_alternative<double>(Value); }
};

// The analytics service with its app layer and installation id.
class IAnalyticsSdk {
public:
    virtual ~IAnalyticsSdk() = default;
    // Checks (and where it can, fixes) what the service needs; answers on the main thread a frame or more later.
    virtual SdkOperation CheckAndFixDependencies(std::function<void(DependencyStatus)> done) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
    // The id of this installation; none when the service cannot give one. The id identifies the device: never
    // write it to a log.
    virtual SdkOperation GetInstallationId(std::function<void(std::optional<std::string>)> done) = 0;
};

}  // namespace Engine::Sdk
