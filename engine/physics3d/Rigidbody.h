#pragma once

#include "engine/core/Component.h"

namespace Engine {

// A 3D physics body. The game simulates no 3D physics: the body only carries the switches that widgets turn while
// they move an object by hand.
class Rigidbody : public Component {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other) = default;

    // A kinematic body is moved by code only, never by forces.
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic) { _isKinematic = kinematic; }

private:
    bool _isKinematic = false;
};

}  // namespace Engine
