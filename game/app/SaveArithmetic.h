#pragma once

#include <cstdint>
#include <limits>

// Counters and totals of the saved document stop at their type's bounds instead of overflowing.
struct SaveArithmetic {
    static int Add(int value, int64_t amount) {
        const int64_t sum = static_cast<int64_t>(value) + amount;
        return Clamp(sum);
    }
    static int Clamp(int64_t value) {
        if (value > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        if (value < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        return static_cast<int>(value);
    }
};
