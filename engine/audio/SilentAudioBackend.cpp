#include "engine/audio/SilentAudioBackend.h"

#include "engine/audio/AudioClip.h"

namespace Engine {

int SilentAudioBackend::StartVoice(const std::shared_ptr<AudioClip>& clip, double offsetSeconds, bool loop,
                                   float gain) {
    if (!clip || !HasFreeVoice()) return 0;
    const int id = _nextVoice++;
    if (_nextVoice <= 0) _nextVoice = 1;
    _voices[id] = Voice{clip->Name(), offsetSeconds, loop, false, gain};
    ++_starts;
    return id;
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
