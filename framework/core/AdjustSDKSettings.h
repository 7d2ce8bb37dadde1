#pragma once

#include <string>
#include <utility>

#include "framework/core/SerializedDictionary.h"

namespace BrelFramework::Fw {

// Settings of the attribution service, built from the project settings' fields of the same meaning.
class AdjustSDKSettings {
public:
    enum class LogLevel { Verbose = 1, Debug = 2, Info = 3, Warn = 4, Error = 5, Assert = 6, Suppress = 7 };

    AdjustSDKSettings(std::string appToken, LogLevel logLevel, bool eventLogColumnSeparate, bool eventTokenChecker,
                      Lumo::SerializedDictionary<std::string> eventTokens)
        : AdjustAppToken(std::move(appToken)),
          AdjustLogLevel(logLevel),
          AdjustEventLogColumnSeparate(eventLogColumnSeparate),
          AdjustEventTokenChecker(eventTokenChecker),
          AdjustEventTokens(std::move(eventTokens)) {}

    // A secret of whoever publishes the game: never logged.
    std::string AdjustAppToken;
    // Kept for reference; the service always starts at Info.
    LogLevel AdjustLogLevel = LogLevel::Info;
    // True: each event parameter is its own callback parameter; false: all go as one JSON text.
    bool AdjustEventLogColumnSeparate = false;
    bool AdjustEventTokenChecker = true;
    // Event name -> the service's event token (tokens are secrets too).
    Lumo::SerializedDictionary<std::string> AdjustEventTokens;
};

}  // namespace BrelFramework::Fw
