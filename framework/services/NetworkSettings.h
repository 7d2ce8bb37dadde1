#pragma once

#include <string>
#include <tuple>

#include "engine/json/JsonRecord.h"

namespace BrelFramework::Fw {

// The network manager's settings, read from settings/NetworkSettings.json under the assets folder. Members the
// file leaves out keep the values below, which are what a new settings file holds.
struct NetworkSettings {
    // Numeric IPv4 addresses of public DNS resolvers: pinged first in every cycle, and when that one is silent.
    std::string primaryPingAddress = "8.8.8.8";
    std::string fallbackPingAddress = "1.1.1.1";
    // Desktop only: the ping stand-in's reachability follows the host's own connection instead of always
    // answering "reachable", so that pulling the network shows the no-network overlay.
    bool hostReachability = false;

    // A missing file gives the values above. A broken file, or an address that is not a numeric IPv4 address,
    // is logged as an error and that value keeps its default.
    static NetworkSettings Load();
    static bool IsNumericAddress(const std::string& address);

    static auto JsonMembers() {
        using S = NetworkSettings;
        return std::tuple{Engine::JsonMember("primaryPingAddress", &S::primaryPingAddress),
                          Engine::JsonMember("fallbackPingAddress", &S::fallbackPingAddress),
                          Engine::JsonMember("hostReachability", &S::hostReachability)};
    }
};

}  // namespace BrelFramework::Fw
