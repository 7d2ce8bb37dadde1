#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/IAttributionSdk.h"
#include "engine/sdk/SdkCallLog.h"

namespace Engine::Sdk {

struct LocalAttributionSettings {
    // Writes every tracked record as one JSON line to this file of the data folder (no tokens in it).
    bool WriteLog = false;
    std::string LogFileName = "sdk_attribution.jsonl";
};

// The attribution SDK on the desktop and in tests: records the configuration, every event and every ad revenue.
// Like the real SDK it drops what is tracked before Start and events without a token, with a warning.
class LocalAttributionSdk : public IAttributionSdk {
public:
    explicit LocalAttributionSdk(LocalAttributionSettings settings = {});

    void Start(const AttributionConfig& config) override;
    void TrackEvent(const AttributionEvent& event) override;
    void TrackAdRevenue(const AttributionAdRevenue& revenue) override;

    // ---- test driver
    bool IsStarted() const { return _config.has_value(); }
    // The configuration as started, log level after the SDK's own adjustment.
    const std::optional<AttributionConfig>& Config() const { return _config; }
    const std::vector<AttributionEvent>& Events() const { return _events; }
    const std::vector<AttributionAdRevenue>& AdRevenues() const { return _revenues; }
    const SdkCallLog& CallLog() const { return _calls; }

private:
    LocalAttributionSettings _settings;
    std::optional<AttributionConfig> _config;
    std::vector<AttributionEvent> _events;
    std::vector<AttributionAdRevenue> _revenues;
    SdkCallLog _calls;
};

}  // namespace Engine::Sdk
