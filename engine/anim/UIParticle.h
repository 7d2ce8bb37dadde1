#pragma once

#include "engine/core/Component.h"

namespace Engine {

// Draws the particle systems of its object on a canvas, sized by Scale (canvas units per particle unit).
class UIParticle : public Component {
public:
    UIParticle() = default;
    UIParticle(const UIParticle& other) = default;

    float Scale() const { return _scale; }
    void SetScale(float scale) { _scale = scale; }

private:
    float _scale = 1.0f;
};

}  // namespace Engine
