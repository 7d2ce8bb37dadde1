/*
 * Reads the ping settings from JSON and replaces whatever cannot be used with the built-in
 * defaults, so the caller gets numeric addresses for both pings.
 */
#include "framework/services/NetworkSettings.h"

#include <arpa/inet.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace BrelFramework::Fw {

bool NetworkSettings::IsNumericAddress(const std::string& address) {
    in_addr parsed{};
    // inet_pton gives 1 only for a full dotted IPv4 address; host names, IPv6 and short forms such
    // as "10.1" are refused.
    return inet_pton(AF_INET, address.c_str(), &parsed) == 1;
}

NetworkSettings NetworkSettings::Load() {
    const std::string path = Engine::Application::AssetsPath() + "/settings/NetworkSettings.json";
    NetworkSettings defaults;
    std::error_code error;
    // The error_code overload does not throw; a check that fails counts as a missing file.
    if (!std::filesystem::exists(path, error)) return defaults;
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    NetworkSettings settings;
    // Parsed into its own object, so members filled before a parse error are discarded with it.
    if (Engine::JsonStatus status = Engine::FromJsonText(text.str(), settings); !in || !status) {
        Engine::Log::Error("Network settings unreadable (" + path + "): " + (in ? status.Message() : "cannot open"));
        return defaults;
    }
    // An address the ping cannot take would make every cycle look offline, and pause the game for good.
    for (std::string NetworkSettings::*field :
         {&NetworkSettings::primaryPingAddress, &NetworkSettings::fallbackPingAddress}) {
        // Each address is judged alone: a bad primary is replaced while a valid fallback from the
        // file stays.
        if (IsNumericAddress(settings.*field)) continue;
        Engine::Log::Error("Network settings (" + path + "): '" + settings.*field +
                           "' is not a numeric IPv4 address; using " + defaults.*field);
        settings.*field = defaults.*field;
    }
    return settings;
}

}  // namespace BrelFramework::Fw
