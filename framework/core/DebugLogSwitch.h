#pragma once

#include <string_view>

namespace BrelFramework::Fw {

// The framework's debug log. A production build keeps it silent: every call does nothing, whatever the switch.
class DebugLogSwitch {
public:
    static void SetEnabled(bool /*enabled*/) {}
    static void Log(std::string_view /*text*/) {}
    static void Log(std::string_view /*text*/, int /*a*/, int /*b*/) {}
};

}  // namespace BrelFramework::Fw
