/*
 * Holds an RGBA colour as four floats and tints, blends and compares it channel by channel; the
 * channels themselves are not clamped.
 */
#pragma once

#include <cstdint>

namespace Engine {

// Linear RGBA in 0..1, as the original engine's colour.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    // 0xRRGGBB with an alpha.
    static constexpr Color FromHex(uint32_t rgb, float alpha = 1.0f) {
        // Bits above the low 24 are masked off: 0xFF8000 gives r = 255/255 = 1, g = 128/255, about
        // 0.502, and b = 0.
        return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, alpha};
    }

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;

    static Color Lerp(Color x, Color y, float t) {
        // Clamping t keeps the blend between x and y: t = 1.5 counts as 1 and gives y, t = -0.2
        // counts as 0 and gives x.
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

}  // namespace Engine
