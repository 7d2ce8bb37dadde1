/*
 * Blends two colours along a straight line, alpha included; a channel going from 0.2 to 0.6 is 0.3
 * at t = 0.25.
 */
#pragma once

#include "engine/core/Color.h"
#include "engine/core/Mathf.h"

class ColorLerpUtility {
public:
    // Channel by channel, t clamped to 0..1.
    static Engine::Color Lerp(Engine::Color a, Engine::Color b, float t) {
        t = Engine::Mathf::Clamp01(t);
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }
};
