/*
 * Imitates an attribution service by recording what the game reports, with an optional JSON lines
 * file as a second output. Start must succeed first: it stores the config, and the presence of
 * that config is what lets TrackEvent and TrackAdRevenue keep anything. Each of the three enters
 * the call log before its checks, so rejected calls show up there but not in the recorded lists or
 * the file.
 */
#include "engine/sdk/LocalAttributionSdk.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/sdk/RecordLimit.h"
#include "engine/sdk/SdkFiles.h"

namespace Engine::Sdk {

const char* AttributionEnvironmentName(AttributionEnvironment environment) {
    // Any value other than Sandbox is reported as production.
    return environment == AttributionEnvironment::Sandbox ? "sandbox" : "production";
}

const char* AttributionLogLevelName(AttributionLogLevel level) {
    switch (level) {
        case AttributionLogLevel::Verbose:
            return "Verbose";
        case AttributionLogLevel::Debug:
            return "Debug";
        case AttributionLogLevel::Info:
            return "Info";
        case AttributionLogLevel::Warn:
            return "Warn";
        case AttributionLogLevel::Error:
            return "Error";
        case AttributionLogLevel::Assert:
            return "Assert";
        case AttributionLogLevel::Suppress:
            return "Suppress";
    }
    // The switch has no default, so a compiler can warn when a new level lacks a name; only values
    // outside the enumeration get here.
    return "Unknown";
}

namespace {
int Frame() {
    // TryCurrent is tested first because these calls may come without a current runtime; the frame
    // is then 0.
    return Runtime::TryCurrent() ? Time::FrameCount() : 0;
}
}  // namespace

LocalAttributionSdk::LocalAttributionSdk(LocalAttributionSettings settings) : _settings(std::move(settings)) {}

void LocalAttributionSdk::Start(const AttributionConfig& config) {
    // The token is replaced by the Secret marker. The level noted is the requested one, before the
    // adjustment below, so a Suppress request can read Suppress here and Assert in the file.
    _calls.Record("Start", {SdkCallLog::Secret, AttributionEnvironmentName(config.Environment),
                            AttributionLogLevelName(config.LogLevel)});
    // The first accepted config stays in force; a second start changes nothing.
    if (_config) {
        Log::Warning("Attribution SDK: already started");
        return;
    }
    // Returning before _config is set leaves the object unstarted, so a later call with a token
    // can still succeed.
    if (config.AppToken.empty()) {
        Log::Error("Attribution SDK: no app token; not started");
        return;
    }
    AttributionConfig started = config;
    // Suppress takes effect only with AllowSuppressLogLevel set; otherwise it becomes Assert. The
    // change is made on a copy because the caller's config is const.
    if (started.LogLevel == AttributionLogLevel::Suppress && !started.AllowSuppressLogLevel)
        started.LogLevel = AttributionLogLevel::Assert;
    // From here on the SDK counts as started. The file line below reads _config, not the
    // parameter, so it shows the level in force.
    _config = std::move(started);
    if (_settings.WriteLog)
        SdkFiles::AppendJsonLine(_settings.LogFileName,
                                 {{"frame", Frame()},
                                  {"kind", "start"},
                                  {"environment", AttributionEnvironmentName(_config->Environment)},
                                  {"logLevel", AttributionLogLevelName(_config->LogLevel)},
                                  {"launchDeferredDeeplink", _config->LaunchDeferredDeeplink},
                                  {"adServicesAttribution", _config->AdServicesAttribution},
                                  {"readAdvertisingId", _config->ReadAdvertisingId},
                                  {"storeNetworkAttribution", _config->StoreNetworkAttribution}});
}

void LocalAttributionSdk::TrackEvent(const AttributionEvent& event) {
    // Only the number of callback parameters is noted, so an event with two of them is logged as
    // the Secret marker and "2".
    _calls.Record("TrackEvent", {SdkCallLog::Secret, std::to_string(event.CallbackParameters.size())});
    // Events that arrive before the start are not queued for later, so the caller has to start
    // first.
    if (!_config) {
        Log::Warning("Attribution SDK: event tracked before start; dropped");
        return;
    }
    if (event.Token.empty()) {
        Log::Warning("Attribution SDK: event without a token; dropped");
        return;
    }
    // The whole event is passed on, token included; only the call log and the file leave the token
    // out.
    RecordKeepingRecent(_events, event);
    if (_settings.WriteLog) {
        // Tokens are the game's secrets and stay out of the log; the parameters tell the events apart.
        nlohmann::json parameters = nlohmann::json::array();
        // Pairs in an array keep the order of the parameters and any repeated key, which a JSON
        // object would not.
        for (const auto& [key, value] : event.CallbackParameters) parameters.push_back({key, value});
        SdkFiles::AppendJsonLine(_settings.LogFileName,
                                 {{"frame", Frame()}, {"kind", "event"}, {"callbackParameters", parameters}});
    }
}

void LocalAttributionSdk::TrackAdRevenue(const AttributionAdRevenue& revenue) {
    // The {} format gives the shortest text that reads back as the same number, so 0.005 stays
    // "0.005", while std::to_string would cut very small amounts to six decimals.
    _calls.Record("TrackAdRevenue", {revenue.Source, fmt::format("{}", revenue.Amount), revenue.Currency,
                                     revenue.Network, revenue.AdUnit, revenue.Placement});
    if (!_config) {
        Log::Warning("Attribution SDK: ad revenue tracked before start; dropped");
        return;
    }
    RecordKeepingRecent(_revenues, revenue);
    // The amount is written as a JSON number here, unlike the text form in the call log.
    if (_settings.WriteLog)
        SdkFiles::AppendJsonLine(_settings.LogFileName, {{"frame", Frame()},
                                                         {"kind", "adRevenue"},
                                                         {"source", revenue.Source},
                                                         {"amount", revenue.Amount},
                                                         {"currency", revenue.Currency},
                                                         {"network", revenue.Network},
                                                         {"adUnit", revenue.AdUnit},
                                                         {"placement", revenue.Placement}});
}

}  // namespace Engine::Sdk
