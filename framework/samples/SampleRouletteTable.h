#pragma once

#include <vector>

namespace BrelFramework::Fw {

// Which section of a roulette a value falls into, the sections' widths given by their weights.
class SampleRouletteTable {
public:
    // The index of the section that `value` (0..1) falls into; -1 when the list is empty or the value lies at or
    // beyond the end.
    static int PickIndex(const std::vector<int>& weights, float value);
    // Rounds down to an int the way the original runtime converts: whatever does not fit an int (infinities,
    // NaN, values beyond its range) gives the smallest int.
    static int FloorToInt(double value);
};

}  // namespace BrelFramework::Fw
