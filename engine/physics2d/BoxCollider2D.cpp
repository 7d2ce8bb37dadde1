/*
 * Turns a box's local size and offset into the four world corners that Collider2D::WorldShape
 * bounds.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace Engine {

void BoxCollider2D::SetSize(Vector2 size) {
    _size = {std::fabs(size.x), std::fabs(size.y)};
}

void BoxCollider2D::BuildShape(ColliderShape2D& shape) const {
    const Matrix4x4& m = GetTransform()->LocalToWorldMatrix();
    const Vector2 c = m.MultiplyPoint(Vector3{Offset().x, Offset().y, 0.0f}).XY();
    const Vector2 ax = m.MultiplyVector(Vector3{_size.x * 0.5f, 0.0f, 0.0f}).XY();
    const Vector2 ay = m.MultiplyVector(Vector3{0.0f, _size.y * 0.5f, 0.0f}).XY();
    shape.circle = false;
    shape.center = c;
    // The corners run around the outline, since the overlap tests take neighbouring indices as
    // edges; an untransformed 2 by 1 box starts at (-1, -0.5).
    shape.corners[0] = c - ax - ay;
    shape.corners[1] = c + ax - ay;
    shape.corners[2] = c + ax + ay;
    shape.corners[3] = c - ax + ay;
}

}  // namespace Engine
