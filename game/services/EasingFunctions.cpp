/*
 * Maps progress through an interval to an eased value. The short form calls the long one with the
 * interval 0 to 1; the long form settles both ends first, turns t into a fraction x and picks a
 * formula by type. The formulas therefore only deal with the inside of the interval. Back and
 * elastic curves leave the range 0 to 1 on the way, so callers must not count on a bounded result.
 */
#include "game/services/EasingFunctions.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/Mathf.h"

namespace {

constexpr float kPi = 3.1415927f;

float Pow2(float exponent) {
    return std::pow(2.0f, exponent);
}

// Four parabolas of equal steepness, each shorter than the last. They meet at height 1, and the
// later three have their low points at 0.75, 0.9375 and 0.984375. For u = 0.5 the second arc gives
// about 0.7656.
float Bounce(float u) {
    constexpr float n = 7.5625f;
    if (u < 0.36363637f) return n * u * u;
    if (u < 0.72727275f) {
        u -= 0.54545456f;
        return n * u * u + 0.75f;
    }
    if (u < 0.90909094f) {
        u -= 0.8181818f;
        return n * u * u + 0.9375f;
    }
    u -= 0.95454544f;
    return n * u * u + 0.984375f;
}

bool NearOne(float x) {
    return Engine::Mathf::Approximately(x, 1.0f);
}

}  // namespace

float EasingFunctions::Evaluate(float t, EasingType type) {
    return Evaluate(t, 0.0f, 1.0f, type);
}

float EasingFunctions::Evaluate(float t, float from, float to, EasingType type) {
    // This order also covers an empty interval: with from equal to to, one of the two returns
    // applies and the division below never sees a zero span. The type is not looked at here, so an
    // unknown one throws only for t strictly inside.
    if (t <= from) return 0.0f;
    if (t >= to) return 1.0f;
    // For t = 3 between 2 and 6, x is 0.25.
    const float x = (t - from) / (to - from);
    switch (type) {
        case EasingType::Linear:
            return x;
        case EasingType::EaseInSin:
            return 1.0f - std::cos(x * kPi / 2.0f);
        case EasingType::EaseOutSin:
            return std::sin(x * kPi / 2.0f);
        case EasingType::EaseInOutSin:
            return -(std::cos(kPi * x) - 1.0f) / 2.0f;
        case EasingType::EaseInQuad:
            return x * x;
        case EasingType::EaseOutQuad:
            // The out curves of the power family mirror the in curves: 1 minus the in curve at 1 -
            // x.
            return 1.0f - (1.0f - x) * (1.0f - x);
        case EasingType::EaseInOutQuad:
            // Each half covers half the height and both give 0.5 in the middle: x = 0.25 yields
            // 0.125 and x = 0.75 yields 0.875.
            return x < 0.5f ? 2.0f * x * x : 1.0f - std::pow(2.0f - 2.0f * x, 2.0f) / 2.0f;
        case EasingType::EaseInCubic:
            return x * x * x;
        case EasingType::EaseOutCubic:
            return 1.0f - std::pow(1.0f - x, 3.0f);
        case EasingType::EaseInOutCubic:
            // The factor 4, like 8 and 16 in the next two powers, makes the first half reach
            // exactly 0.5 at x = 0.5; changing a power means changing its factor too.
            return x < 0.5f ? 4.0f * x * x * x : 1.0f - std::pow(2.0f - 2.0f * x, 3.0f) / 2.0f;
        case EasingType::EaseInQuart:
            return x * x * x * x;
        case EasingType::EaseOutQuart:
            return 1.0f - std::pow(1.0f - x, 4.0f);
        case EasingType::EaseInOutQuart:
            return x < 0.5f ? 8.0f * x * x * x * x : 1.0f - std::pow(2.0f - 2.0f * x, 4.0f) / 2.0f;
        case EasingType::EaseInQuint:
            return x * x * x * x * x;
        case EasingType::EaseOutQuint:
            return 1.0f - std::pow(1.0f - x, 5.0f);
        case EasingType::EaseInOutQuint:
            return x < 0.5f ? 16.0f * x * x * x * x * x : 1.0f - std::pow(2.0f - 2.0f * x, 5.0f) / 2.0f;
        case EasingType::EaseInExpo:
            // The power alone would give 2^-10, about 0.001, at zero instead of 0, hence the
            // separate case.
            return x == 0.0f ? 0.0f : Pow2(10.0f * x - 10.0f);
        case EasingType::EaseOutExpo:
            return NearOne(x) ? 1.0f : 1.0f - Pow2(-10.0f * x);
        case EasingType::EaseInOutExpo:
            if (x == 0.0f) return 0.0f;
            if (NearOne(x)) return 1.0f;
            return x < 0.5f ? Pow2(20.0f * x - 10.0f) / 2.0f : (2.0f - Pow2(10.0f - 20.0f * x)) / 2.0f;
        case EasingType::EaseInCirc:
            // x stays within 0 to 1, so the root never gets a negative number.
            return 1.0f - std::sqrt(1.0f - x * x);
        case EasingType::EaseOutCirc:
            return std::sqrt(1.0f - (x - 1.0f) * (x - 1.0f));
        case EasingType::EaseInOutCirc:
            return x < 0.5f ? (1.0f - std::sqrt(1.0f - std::pow(2.0f * x, 2.0f))) / 2.0f
                            : (std::sqrt(1.0f - std::pow(2.0f - 2.0f * x, 2.0f)) + 1.0f) / 2.0f;
        case EasingType::EaseInBack:
            // Dips below 0 before rising: x = 0.5 gives about -0.088. EaseOutBack mirrors this and
            // goes above 1, to about 1.088 at the same x.
            return 2.70158f * x * x * x - 1.70158f * x * x;
        case EasingType::EaseOutBack: {
            const float y = x - 1.0f;
            return 1.0f + 2.70158f * y * y * y + 1.70158f * y * y;
        }
        case EasingType::EaseInOutBack: {
            if (x < 0.5f) return std::pow(2.0f * x, 2.0f) * (7.189819f * x - 2.5949094f) / 2.0f;
            const float y = 2.0f * x - 2.0f;
            return (y * y * (3.5949094f * y + 2.5949094f) + 2.0f) / 2.0f;
        }
        case EasingType::EaseInBounce:
            return 1.0f - Bounce(1.0f - x);
        case EasingType::EaseOutBounce:
            return Bounce(x);
        case EasingType::EaseInOutBounce:
            return x < 0.5f ? (1.0f - Bounce(1.0f - 2.0f * x)) / 2.0f : (1.0f + Bounce(2.0f * x - 1.0f)) / 2.0f;
        case EasingType::EaseInElastic:
            if (x == 0.0f) return 0.0f;
            if (NearOne(x)) return 1.0f;
            // A sine wave under a growing power of two, so the swings widen towards the end: x =
            // 0.5 gives about -0.0156.
            return -Pow2(10.0f * x - 10.0f) * std::sin((10.0f * x - 10.75f) * 2.0943952f);
        case EasingType::EaseOutElastic:
            if (x == 0.0f) return 0.0f;
            if (NearOne(x)) return 1.0f;
            return Pow2(-10.0f * x) * std::sin((10.0f * x - 0.75f) * 2.0943952f) + 1.0f;
        case EasingType::EaseInOutElastic: {
            if (x == 0.0f) return 0.0f;
            if (NearOne(x)) return 1.0f;
            // Shared by both halves. At x = 0.5 it is about -1, so either formula gives 0.5 and
            // the curve has no jump.
            const float s = std::sin((20.0f * x - 11.125f) * 1.3962635f);
            return x < 0.5f ? -Pow2(20.0f * x - 10.0f) * s / 2.0f : Pow2(10.0f - 20.0f * x) * s / 2.0f + 1.0f;
        }
        case EasingType::EaseInZeroOne:
            // Jumps to 1 as soon as t passes the start; the start itself already returned 0 above.
            return 1.0f;
        case EasingType::EaseOutZeroOne:
            return x < 1.0f ? 0.0f : 1.0f;
        case EasingType::EaseInOutZeroOne:
            return x < 0.5f ? 0.0f : 1.0f;
    }
    // The switch has no default, so a type that no case handles ends up here.
    throw std::out_of_range("EasingFunctions.Evaluate: type = " + std::to_string(static_cast<int>(type)) +
                            " is not an EasingType");
}
