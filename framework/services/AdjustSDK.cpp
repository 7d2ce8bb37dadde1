/*
 * Forwards named game events and ad revenue to the attribution SDK held by the engine's SDK
 * registry. Init stores a copy of the settings in a runtime service and then starts the SDK; both
 * SendEvent overloads look up the event's token in that copy through TryGetToken, build an event
 * and pass it to TrackEvent. Instances hold no state of their own, so an Init on one of them
 * serves all. Init has to run before the first event, while TrackAdRevenue does not read the
 * settings.
 */
#include "framework/services/AdjustSDK.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/json/Json.h"
#include "engine/sdk/SdkRegistry.h"

namespace BrelFramework::Fw {

namespace {

// Static for the run: kept with the runtime, whose SDK it started.
struct AdjustState : Engine::RuntimeService {
    // Null until the first Init, which is how TryGetToken knows that events cannot be sent yet.
    std::shared_ptr<const AdjustSDKSettings> settings;
};

AdjustState& State() {
    return Engine::Runtime::Current().GetService<AdjustState>();
}

Engine::Sdk::IAttributionSdk& Attribution() {
    return Engine::Sdk::SdkRegistry::Get().Attribution();
}

}  // namespace

std::shared_ptr<const AdjustSDKSettings> AdjustSDK::Settings() {
    return State().settings;
}

void AdjustSDK::Init(const AdjustSDKSettings& settings) {
    // Stored as a copy, so the caller may change or free its own settings afterwards. A later Init
    // swaps the pointer, and whoever still holds the old settings keeps a valid object.
    State().settings = std::make_shared<const AdjustSDKSettings>(settings);
    Engine::Log::Info("AdjustSDK.Init(): Start");
    Engine::Sdk::AttributionConfig config;
    config.AppToken = settings.AdjustAppToken;
    config.Environment = Engine::Sdk::AttributionEnvironment::Production;
    config.AllowSuppressLogLevel = false;
    config.LogLevel = Engine::Sdk::AttributionLogLevel::Info;
    config.LaunchDeferredDeeplink = true;
    config.AdServicesAttribution = true;
    config.ReadAdvertisingId = true;
    config.StoreNetworkAttribution = true;
    Engine::Log::Info(fmt::format("AdjustSDK.Init(): {0}, {1}",
                                  Engine::Sdk::AttributionEnvironmentName(config.Environment),
                                  Engine::Sdk::AttributionLogLevelName(config.LogLevel)));
    Attribution().Start(config);
    Engine::Log::Info("AdjustSDK.Init(): End");
}

bool AdjustSDK::TryGetToken(const std::string& eventName, std::string& token) {
    // Cleared first so that each failing path leaves an empty token instead of the caller's
    // earlier text.
    token.clear();
    const std::shared_ptr<const AdjustSDKSettings> settings = State().settings;
    if (!settings) {
        Engine::Log::Error("AdjustSDK: Settings is null.");
        return false;
    }
    if (eventName.empty()) {
        Engine::Log::Error("AdjustSDK: eventName is null or empty.");
        return false;
    }
    const auto found = settings->AdjustEventTokens.find(eventName);
    // An event missing from the table is an ordinary case, so nothing is logged, unlike the two
    // misuses above.
    if (found == settings->AdjustEventTokens.end()) return false;
    token = found->second;
    return true;
}

void AdjustSDK::SendEvent(const std::string& eventName, const std::string& key, const std::string& value) {
    std::string token;
    if (!TryGetToken(eventName, token)) return;
    Engine::Sdk::AttributionEvent event(std::move(token));
    // TryGetToken has just succeeded, so the settings exist. With key "level" and value "3",
    // separate columns send the parameter level=3; otherwise the one parameter event_content
    // carries {"level":"3"}.
    if (State().settings->AdjustEventLogColumnSeparate) {
        event.AddCallbackParameter(key, value);
    } else {
        StringDictionary pair;
        pair[key] = value;
        event.AddCallbackParameter(EventContentName, DictionaryToJson(pair));
    }
    Attribution().TrackEvent(event);
}

void AdjustSDK::SendEvent(const std::string& eventName, const StringDictionary& data) {
    std::string token;
    if (!TryGetToken(eventName, token)) return;
    Engine::Sdk::AttributionEvent event(std::move(token));
    // An empty dictionary adds no parameter with separate columns, but still sends event_content
    // as {} in the other mode.
    if (State().settings->AdjustEventLogColumnSeparate) {
        for (const auto& [key, value] : data) event.AddCallbackParameter(key, value);
    } else {
        event.AddCallbackParameter(EventContentName, DictionaryToJson(data));
    }
    Attribution().TrackEvent(event);
}

void AdjustSDK::TrackAdRevenue(const Engine::Sdk::AdInfo& adInfo) {
    Engine::Sdk::AttributionAdRevenue revenue(Engine::Sdk::AttributionAdRevenue::MediationSource);
    // The amount is passed on without conversion, so adInfo.Revenue has to be in US dollars
    // already.
    revenue.SetRevenue(adInfo.Revenue, "USD");
    revenue.Network = adInfo.NetworkName;
    revenue.AdUnit = adInfo.AdUnitId;
    revenue.Placement = adInfo.Placement;
    Attribution().TrackAdRevenue(revenue);
}

std::string AdjustSDK::DictionaryToJson(const StringDictionary& dict) {
    // The JSON library writes compactly with no spaces and escapes what JSON requires, nothing more.
    Engine::Json object = Engine::Json::object();
    for (const auto& [key, value] : dict) object[key] = value;
    return Engine::DumpJson(object);
}

}  // namespace BrelFramework::Fw
