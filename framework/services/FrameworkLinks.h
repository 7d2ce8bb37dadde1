#pragma once

#include <string>
#include <tuple>

#include "engine/json/JsonRecord.h"

namespace BrelFramework::Fw {

// The addresses the framework's screens open, from settings/FrameworkLinks.json under the assets folder: they
// belong to whoever publishes the game, so no host is written in code.
struct FrameworkLinks {
    // The support page; "{0}" stands for the application name.
    std::string supportUrlFormat;
    // The full privacy policy the user agreement links to.
    std::string privacyPolicyUrl;

    // Read on each call; empty addresses (error logged) when the file is missing or broken.
    static FrameworkLinks Load();
    // The support address for the application: `format` with the name, percent-encoded, in place of every "{0}".
    static std::string SupportUrl(const std::string& format, const std::string& applicationName);
    // Hands an http or https address to the system's opener; anything else is logged and not opened.
    static bool Open(const std::string& url);

    static auto JsonMembers() {
        return std::tuple{Engine::JsonMember("supportUrlFormat", &FrameworkLinks::supportUrlFormat),
                          Engine::JsonMember("privacyPolicyUrl", &FrameworkLinks::privacyPolicyUrl)};
    }
};

}  // namespace BrelFramework::Fw
