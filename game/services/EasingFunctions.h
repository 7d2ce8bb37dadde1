#pragma once

#include "game/services/EasingType.h"

// The curves that enemy movements read from their master rows. Both forms give exactly 0 at or below the start
// and exactly 1 at or beyond the end, whatever the curve.
class EasingFunctions {
public:
    // The eased value of t in 0..1.
    static float Evaluate(float t, EasingType type);
    // The eased value of t between `from` and `to`. A type outside the enumeration throws std::out_of_range.
    static float Evaluate(float t, float from, float to, EasingType type);
};
