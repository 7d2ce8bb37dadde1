/*
 * Records each started voice in a map by id and makes no sound. A voice does not end by itself: it
 * counts against the limit until StopVoice moves its node to _spare, from where StartVoice takes
 * it again instead of allocating another.
 */
#include "engine/audio/SilentAudioBackend.h"

#include "engine/audio/AudioClip.h"

namespace Engine {

int SilentAudioBackend::StartVoice(const std::shared_ptr<AudioClip>& clip, double offsetSeconds, bool loop,
                                   float gain) {
    if (!clip || !HasFreeVoice()) return 0;
    const int id = _nextVoice++;
    if (_nextVoice <= 0) _nextVoice = 1;
    std::map<int, Voice>::node_type node;
    if (_spare.empty()) {
        // A map node cannot be created on its own, so it is extracted from a temporary map.
        node = std::map<int, Voice>{{id, Voice{}}}.extract(id);
    } else {
        node = std::move(_spare.back());
        _spare.pop_back();
    }
    // A reused node still carries its former id and settings, so the key and each field are
    // overwritten.
    node.key() = id;
    Voice& v = node.mapped();
    v.clipName.assign(clip->Name());
    v.offset = offsetSeconds;
    v.loop = loop;
    v.paused = false;
    v.gain = gain;
    _voices.erase(id);  // a wrapped id
    _voices.insert(std::move(node));
    // Refused starts are not counted.
    ++_starts;
    return id;
}

void SilentAudioBackend::StopVoice(int voice) {
    // An unknown id extracts an empty node, which tests false.
    if (auto node = _voices.extract(voice)) _spare.push_back(std::move(node));
}

void SilentAudioBackend::SetVoicePaused(int voice, bool paused) {
    auto it = _voices.find(voice);
    if (it != _voices.end()) it->second.paused = paused;
}

void SilentAudioBackend::SetVoiceGain(int voice, float gain) {
    auto it = _voices.find(voice);
    if (it != _voices.end()) it->second.gain = gain;
}

const SilentAudioBackend::Voice* SilentAudioBackend::FindVoice(int voice) const {
    auto it = _voices.find(voice);
    return it == _voices.end() ? nullptr : &it->second;
}

}  // namespace Engine
