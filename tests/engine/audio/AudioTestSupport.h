/*
 * Builds the clips and sources the audio tests share, and gives access to the silent backend whose
 * voices they inspect.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudioBackend.h"
#include "engine/core/GameObject.h"

namespace Testing {

// At 1000 Hz one sample is one millisecond, so clip lengths are exact.
inline std::shared_ptr<Engine::AudioClip> Tone(std::string name, float seconds) {
    // Adding 0.5 rounds to the nearest sample: 0.25 s gives 250, each of the constant value 1000.
    std::vector<int16_t> samples(static_cast<size_t>(seconds * 1000.0f + 0.5f), 1000);
    return Engine::AudioClip::Create(std::move(name), std::move(samples), 1, 1000);
}

inline Engine::AudioSource* NewSource(const std::string& name) {
    auto* source = Engine::GameObject::Create(name)->AddComponent<Engine::AudioSource>();
    source->SetPlayOnAwake(false);
    return source;
}

inline Engine::SilentAudioBackend& Silent() {
    // The reference cast throws std::bad_cast while another backend is in use.
    return dynamic_cast<Engine::SilentAudioBackend&>(Engine::AudioSystem::Get().Backend());
}

}  // namespace Testing
