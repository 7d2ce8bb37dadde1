/*
 * Offers stateless float and int helpers that build on one another: the clamped forms go through
 * Clamp, PingPong through Repeat, and the rounding functions through SaturatingTruncate.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace Engine {

// Scalar helpers. Float-to-int conversions go through SaturatingTruncate so that NaN and out-of-range values
// never reach undefined behaviour.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Epsilon = 1.17549435e-38f;

    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Equal ends have no span to divide by, so they give 0 whatever v is.
    static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
    // The tolerance grows with the larger magnitude: around 1000 it is about 0.001, so 1000 and
    // 1000.0005 count as equal. The Epsilon term takes over near zero, where a relative tolerance
    // would vanish.
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }
    static float MoveTowards(float current, float target, float maxDelta) {
        // Returning the target itself prevents overshoot and lets callers compare for exact
        // arrival. A negative maxDelta moves away from the target.
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + (target > current ? maxDelta : -maxDelta);
    }
    // Floor, unlike fmod, wraps negatives upward: Repeat(-1, 3) is -1 + 3 = 2. The clamp catches
    // results that rounding pushes just outside the range.
    static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        // PingPong(5, 3): t stays 5 within the period of 6, and 3 - |5 - 3| = 1, on the way back
        // down.
        return length - std::fabs(t - length);
    }
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    // NaN -> 0; values beyond the int range clamp to its ends; otherwise truncation toward zero.
    template <class Int = int>
    static Int SaturatingTruncate(double v) {
        // NaN fails both comparisons below and would reach the cast.
        if (std::isnan(v)) return 0;
        if (v >= static_cast<double>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
        if (v <= static_cast<double>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
        return static_cast<Int>(v);
    }
    static int FloorToInt(double v) { return SaturatingTruncate<int>(std::floor(v)); }
    static int CeilToInt(double v) { return SaturatingTruncate<int>(std::ceil(v)); }
    // Rounds half to even, like the original runtime's rounding.
    static int RoundToInt(double v) { return SaturatingTruncate<int>(std::nearbyint(v)); }
};

}  // namespace Engine
