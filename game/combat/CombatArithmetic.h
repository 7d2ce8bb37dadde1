#pragma once

#include <cstdint>
#include <limits>

#include "engine/core/Mathf.h"

// Integer sums of the battle's counters never overflow: they stop at the ends of the int range. Float-to-int
// conversions use Mathf::SaturatingTruncate.
struct CombatArithmetic {
    static int SaturatingAdd(int a, int b) {
        const int64_t sum = static_cast<int64_t>(a) + static_cast<int64_t>(b);
        if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        return static_cast<int>(sum);
    }
    static int Truncate(double v) { return Engine::Mathf::SaturatingTruncate<int>(v); }
};
