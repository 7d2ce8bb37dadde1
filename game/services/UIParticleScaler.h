#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIParticle.h"

// Undoes the canvas's scale for a user-interface particle renderer, once, when it starts.
class UIParticleScaler : public Engine::Component {
public:
    UIParticleScaler() = default;
    UIParticleScaler(const UIParticleScaler& other) = default;

    void SetUIParticle(Engine::UIParticle* particle) { _uiParticle = particle; }
    // Takes the particle renderer of its own object.
    void Reset();

    void Start() override;

private:
    Engine::Ref<Engine::UIParticle> _uiParticle;
};
