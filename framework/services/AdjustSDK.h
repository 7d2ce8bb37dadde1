#pragma once

#include <memory>
#include <string>

#include "engine/sdk/AdTypes.h"
#include "framework/core/AdjustSDKSettings.h"
#include "framework/core/Dictionary.h"

namespace BrelFramework::Fw {

// The attribution service's wrapper: starts the SDK with the app token and turns named events into attribution
// events through the settings' event-token table. Events without a token are dropped silently.
class AdjustSDK {
public:
    // The key of the one callback parameter that carries all of an event's parameters as JSON.
    static constexpr const char* EventContentName = "event_content";

    // Keeps the settings (shared by every instance: the last Init wins) and starts the SDK, always at log level
    // Info in the production environment.
    void Init(const AdjustSDKSettings& settings);
    void SendEvent(const std::string& eventName, const std::string& key, const std::string& value);
    void SendEvent(const std::string& eventName, const StringDictionary& data);

    // Reports the revenue of one paid ad impression, in USD.
    static void TrackAdRevenue(const Engine::Sdk::AdInfo& adInfo);
    // {"key":"value",...} in the dictionary's order, every value a JSON string. Quotes, backslashes and control
    // characters are escaped, so any text gives valid JSON.
    static std::string DictionaryToJson(const StringDictionary& dict);
    // The event's token; false (and an empty token) when there is none.
    static bool TryGetToken(const std::string& eventName, std::string& token);
    // The settings of the last Init, or none.
    static std::shared_ptr<const AdjustSDKSettings> Settings();
};

}  // namespace BrelFramework::Fw
