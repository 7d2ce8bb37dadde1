#pragma once

#include "engine/core/Component.h"

namespace Engine {

// Draws the particle systems of its object and of the objects below it as part of their canvas, in hierarchy
// order, grown by Scale (a canvas scales everything under it; 1 / the canvas's scale gives particles their own
// units back). Particle systems in a canvas without one are drawn there at a scale of 1.
class UIParticle : public Component {
public:
    UIParticle() = default;
    UIParticle(const UIParticle& other) = default;

    float Scale() const { return _scale; }
    // Values that are not positive finite numbers are ignored.
    void SetScale(float scale) {
        if (scale > 0.0f && scale < 1.0e6f) _scale = scale;
    }

private:
    float _scale = 1.0f;
};

}  // namespace Engine
