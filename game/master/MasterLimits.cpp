/*
 * Holds a count from the master data within its bounds and logs when it had to change it.
 */
#include "game/master/MasterLimits.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace MasterLimits {

int ClampCount(int value, int max, std::string_view table, std::string_view column) {
    if (value >= 0 && value <= max) return value;
    // With max 100, 250 becomes 100 and -3 becomes 0. max must not be negative, as std::clamp
    // needs ordered bounds.
    const int clamped = std::clamp(value, 0, max);
    Engine::Log::Error(fmt::format("{} {}: {} is outside 0 to {}; {} is used", table, column, value, max, clamped));
    return clamped;
}

}  // namespace MasterLimits
