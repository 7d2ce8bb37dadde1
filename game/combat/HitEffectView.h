#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/ParticleController.h"
#include "game/services/SoundId.h"

// A burst at a point of contact with its sound. It removes its object once its particles have stopped; without a
// particle controller it plays nothing and stays.
class HitEffectView : public Engine::Component {
public:
    HitEffectView() = default;
    HitEffectView(const HitEffectView& other) : Component(other), _particle(other._particle) {}

    void SetParticle(ParticleController* particle);
    void Play(SoundId soundId);
    void Stop();

private:
    Engine::Ref<ParticleController> _particle;
};
