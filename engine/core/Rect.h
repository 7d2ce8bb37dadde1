/*
 * Describes a rectangle by corner and size, and derives its other corners, centre and hit tests
 * from those four floats on demand. Sizes are taken as given, negative ones included.
 */
#pragma once

#include "engine/core/Vector2.h"

namespace Engine {

// Axis-aligned rectangle from its minimum corner and size (y grows upward, as in the canvas).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    constexpr Vector2 Position() const { return {x, y}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    // Half-open: a rect at 0 with width 10 contains x = 0 but not x = 10, so a point on an edge
    // shared by two neighbours belongs to one of them.
    constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    // Strict comparisons: rects that only share an edge do not overlap.
    constexpr bool Overlaps(const Rect& o) const {
        return o.x < x + width && o.x + o.width > x && o.y < y + height && o.y + o.height > y;
    }
    // The corners are not reordered; swapped ones give a negative size, and Contains is then
    // false.
    static constexpr Rect MinMax(Vector2 mn, Vector2 mx) { return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}; }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace Engine
