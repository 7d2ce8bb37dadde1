#include "game/combat/HitEffectView.h"

#include "engine/core/GameObject.h"
#include "game/services/ParticleController.h"
#include "game/services/SafeDestroyUtility.h"
#include "game/services/SoundUtil.h"

void HitEffectView::SetParticle(ParticleController* particle) {
    _particle = particle;
}

void HitEffectView::Play(SoundId soundId) {
    ParticleController* particle = _particle.Get();
    if (!particle) return;
    // The stop report comes from inside the particle step: the destroy is deferred to the end of the frame.
    Engine::Ref<Engine::GameObject> self(GetGameObject());
    particle->Play(true, 0.0f, false, [self] { SafeDestroyUtility::SafeDestroy(self); });
    SoundUtil::Play(soundId, false, SoundKind::SE);
}

void HitEffectView::Stop() {
    if (ParticleController* particle = _particle.Get()) particle->Stop(true, false);
}
