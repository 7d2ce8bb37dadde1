#pragma once

#include "engine/core/Component.h"

namespace Engine {

// A 3D collider. Without a 3D simulation it only carries its enabled switch (the component's own).
class Collider : public Component {
public:
    Collider() = default;
    Collider(const Collider& other) = default;
};

}  // namespace Engine
