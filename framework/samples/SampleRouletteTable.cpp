/*
 * Scales a value to the sum of the weights, rounds it down and walks the running total to find its
 * section.
 */
#include "framework/samples/SampleRouletteTable.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace BrelFramework::Fw {

int SampleRouletteTable::FloorToInt(double value) {
    const double floored = std::floor(value);
    constexpr double kLowest = static_cast<double>(std::numeric_limits<int>::min());
    constexpr double kBeyond = -kLowest;  // 2^31, the first value an int cannot hold
    // Casting a NaN or an out-of-range double to int is undefined in C++, so both are caught
    // before the cast.
    if (std::isnan(floored) || floored < kLowest || floored >= kBeyond) return std::numeric_limits<int>::min();
    return static_cast<int>(floored);
}

int SampleRouletteTable::PickIndex(const std::vector<int>& weights, float value) {
    int64_t total = 0;
    for (int w : weights) total += w;
    const int64_t target = FloorToInt(static_cast<float>(total) * value);
    int64_t cumulative = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        cumulative += weights[i];
        // Strictly below, so a border belongs to the later section: weights 1, 2, 1 with 0.25 give
        // target 1 and index 1.
        if (target < cumulative) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace BrelFramework::Fw
