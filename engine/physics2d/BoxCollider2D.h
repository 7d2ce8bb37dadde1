/*
 * Keeps a box trigger's local size, made non-negative by SetSize, and supplies the corners from
 * which Collider2D works out the bounds.
 */
#pragma once

#include "engine/physics2d/Collider2D.h"

namespace Engine {

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;
    BoxCollider2D(const BoxCollider2D& other) = default;

    Vector2 Size() const { return _size; }
    // Negative sizes count as their magnitude.
    void SetSize(Vector2 size);

protected:
    void BuildShape(ColliderShape2D& shape) const override;

private:
    Vector2 _size{1.0f, 1.0f};
};

}  // namespace Engine
