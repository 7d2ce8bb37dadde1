/*
 * Builds a collider's world shape with its bounds for the trigger step, and ties its presence in
 * Physics2DWorld to being enabled.
 */
#include "engine/physics2d/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/physics2d/Physics2DWorld.h"

namespace Engine {

ColliderShape2D Collider2D::WorldShape() const {
    ColliderShape2D s;
    if (!GetTransform()) return s;
    BuildShape(s);
    if (s.circle) {
        s.min = s.center - Vector2{s.radius, s.radius};
        s.max = s.center + Vector2{s.radius, s.radius};
    } else {
        s.min = s.max = s.corners[0];
        for (const Vector2& c : s.corners) {
            s.min = {std::min(s.min.x, c.x), std::min(s.min.y, c.y)};
            s.max = {std::max(s.max.x, c.x), std::max(s.max.y, c.y)};
        }
    }
    // One NaN or infinite bound keeps the collider out of the step's sweep.
    s.valid = std::isfinite(s.min.x) && std::isfinite(s.min.y) && std::isfinite(s.max.x) && std::isfinite(s.max.y);
    return s;
}

void Collider2D::OnEnable() {
    Physics2DWorld::Get().Register(this);
}

void Collider2D::OnDisable() {
    // The world's destructor resets the slot to -1, so a collider outliving it skips this call.
    if (_slot >= 0) Physics2DWorld::Get().Unregister(this);
}

}  // namespace Engine
