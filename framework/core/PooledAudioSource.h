#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

namespace BrelFramework::Fw {

// One source of the audio manager's pool with the volume asked for and the fade applied on top of it.
class PooledAudioSource {
public:
    explicit PooledAudioSource(Engine::AudioSource* source) : source(source) {}

    // Back to a blank source: no clip, no group, no loop, default priority, full volume, no fade running.
    void Reset();
    // The engine source plays volume times fade.
    void ApplyVolume();
    // A new fade takes the entry over: the one that ran before ends at its next frame.
    int BeginFade() { return ++fadeGeneration; }

    Engine::Ref<Engine::AudioSource> source;
    float volume = 1.0f;
    float fade = 1.0f;
    int fadeGeneration = 0;
};

}  // namespace BrelFramework::Fw
