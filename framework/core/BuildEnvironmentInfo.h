#pragma once

namespace BrelFramework::Fw {

enum class BuildEnvironment { Production = 0, Release = 1, Debug = 2 };

// Which kind of build this is.
class BuildEnvironmentInfo {
public:
    static constexpr BuildEnvironment Current() { return BuildEnvironment::Production; }
    static constexpr bool IsRelease(BuildEnvironment environment) { return environment == BuildEnvironment::Release; }
};

}  // namespace BrelFramework::Fw
