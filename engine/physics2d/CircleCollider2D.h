#pragma once

#include "engine/physics2d/Collider2D.h"

namespace Engine {

// The radius scales with the larger of the transform's x and y scales.
class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;
    CircleCollider2D(const CircleCollider2D& other) = default;

    float Radius() const { return _radius; }
    // Negative radii count as 0.
    void SetRadius(float radius) { _radius = radius > 0.0f ? radius : 0.0f; }

protected:
    void BuildShape(ColliderShape2D& shape) const override;

private:
    float _radius = 0.5f;
};

}  // namespace Engine
