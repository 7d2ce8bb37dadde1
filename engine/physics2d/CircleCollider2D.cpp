/*
 * Places a round trigger in the world as a centre and one radius.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include <algorithm>

#include "engine/core/Transform.h"

namespace Engine {

void CircleCollider2D::BuildShape(ColliderShape2D& shape) const {
    const Matrix4x4& m = GetTransform()->LocalToWorldMatrix();
    const float sx = m.MultiplyVector(Vector3{1.0f, 0.0f, 0.0f}).XY().Magnitude();
    const float sy = m.MultiplyVector(Vector3{0.0f, 1.0f, 0.0f}).XY().Magnitude();
    shape.circle = true;
    shape.center = m.MultiplyPoint(Vector3{Offset().x, Offset().y, 0.0f}).XY();
    // Uneven scale still gives a circle: radius 0.5 under scales 2 and 3 becomes 1.5.
    shape.radius = _radius * std::max(sx, sy);
}

}  // namespace Engine
