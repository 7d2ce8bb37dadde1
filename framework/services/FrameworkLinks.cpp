/*
 * Loads the framework's link settings, fills the application name into the support address and
 * hands addresses to the system's opener. The functions share no state: a caller can take the
 * format from Load, pass it through SupportUrl and give the result to Open, which is where the
 * address is checked.
 */
#include "framework/services/FrameworkLinks.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace BrelFramework::Fw {

namespace {

// Works on bytes, so a multi-byte character becomes several escapes: "My Game" gives "My%20Game",
// and a UTF-8 "é" gives "%C3%A9".
std::string PercentEncode(const std::string& text) {
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~')
            out.push_back(static_cast<char>(c));
        else
            out += fmt::format("%{:02X}", c);
    }
    return out;
}

// The prefix must be given in lower case, since only the characters of the text are lowered.
bool StartsWithNoCase(const std::string& text, std::string_view prefix) {
    return text.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), text.begin(), [](char p, char t) {
               return std::tolower(static_cast<unsigned char>(t)) == p;
           });
}

}  // namespace

FrameworkLinks FrameworkLinks::Load() {
    const std::string path = Engine::Application::AssetsPath() + "/settings/FrameworkLinks.json";
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    if (in) text << in.rdbuf();
    FrameworkLinks links;
    if (!in) {
        Engine::Log::Error("Links settings not found: " + path);
    } else if (Engine::JsonStatus status = Engine::FromJsonText(text.str(), links); !status) {
        Engine::Log::Error("Links settings unreadable (" + path + "): " + status.Message());
        // Drops any field filled before the parse failed.
        links = {};
    }
    return links;
}

std::string FrameworkLinks::SupportUrl(const std::string& format, const std::string& applicationName) {
    const std::string name = PercentEncode(applicationName);
    std::string url;
    // One pass over the format, so the inserted name is not scanned again: "app={0}&x={0}" with
    // "My Game" gives "app=My%20Game&x=My%20Game".
    for (size_t i = 0; i < format.size();) {
        if (format.compare(i, 3, "{0}") == 0) {
            url += name;
            i += 3;
        } else {
            url.push_back(format[i++]);
        }
    }
    return url;
}

bool FrameworkLinks::Open(const std::string& url) {
    const bool web = StartsWithNoCase(url, "https://") || StartsWithNoCase(url, "http://");
    // Refuses spaces, control characters and DEL; bytes from 0x80 up pass.
    const bool plain = std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
    if (!web || !plain) {
        Engine::Log::Error("Not a web address, not opened: '" + url + "'");
        return false;
    }
    Engine::Application::OpenURL(url);
    return true;
}

}  // namespace BrelFramework::Fw
