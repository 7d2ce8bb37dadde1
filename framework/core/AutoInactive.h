#pragma once

#include "engine/core/Component.h"

namespace BrelFramework::Fw {

// Hides its object (and destroys it, when told to) at the first fixed step in which its scene is not the active
// one: things that only belong to a scene while it is in front.
class AutoInactive : public Engine::Component {
public:
    AutoInactive() = default;
    AutoInactive(const AutoInactive& other) = default;

    void FixedUpdate() override;

    bool _destroy = false;
};

}  // namespace BrelFramework::Fw
