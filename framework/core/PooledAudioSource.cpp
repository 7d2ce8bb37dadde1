/*
 * Resets a pooled source and applies its combined volume; the entry's own fields are reset even
 * when the engine source is gone.
 */
#include "framework/core/PooledAudioSource.h"

namespace BrelFramework::Fw {

void PooledAudioSource::Reset() {
    if (Engine::AudioSource* s = source.Get()) {
        s->SetClip(nullptr);
        s->SetOutputAudioMixerGroup(nullptr);
        s->SetPlayOnAwake(false);
        s->SetLoop(false);
        s->SetPriority(Engine::AudioSource::kDefaultPriority);
    }
    volume = 1.0f;
    fade = 1.0f;
    // A new generation tells a fade still running that the entry is no longer its own.
    ++fadeGeneration;
    ApplyVolume();
}

void PooledAudioSource::ApplyVolume() {
    if (Engine::AudioSource* s = source.Get()) s->SetVolume(volume * fade);
}

}  // namespace BrelFramework::Fw
