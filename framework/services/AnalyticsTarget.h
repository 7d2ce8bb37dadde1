#pragma once

#include <cstdint>

namespace BrelFramework::Fw {

// The services an analytics event goes to. Only FirebaseApp and Adjust have a service behind them.
enum class AnalyticsTarget : std::uint32_t {
    None = 0,
    AppsFlyer = 1,
    FirebaseApp = 2,
    GameAnalytics = 4,
    Adjust = 8,
    All = 255,
};

constexpr AnalyticsTarget operator|(AnalyticsTarget a, AnalyticsTarget b) {
    return static_cast<AnalyticsTarget>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}

constexpr bool HasTarget(AnalyticsTarget targets, AnalyticsTarget bit) {
    return (static_cast<std::uint32_t>(targets) & static_cast<std::uint32_t>(bit)) != 0;
}

}  // namespace BrelFramework::Fw
