#pragma once

namespace BrelFramework::Fw {

// Settings of the attribution service.
struct AdjustSDKSettings {
    enum class LogLevel { Verbose = 1, Debug = 2, Info = 3, Warn = 4, Error = 5, Assert = 6, Suppress = 7 };
};

}  // namespace BrelFramework::Fw
