#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace Engine {

// Plays nothing and remembers what it was told, so headless runs and tests see what a device would be asked.
class SilentAudioBackend : public AudioBackend {
public:
    struct Voice {
        std::string clipName;
        double offset = 0.0;
        bool loop = false;
        bool paused = false;
        float gain = 1.0f;
    };

    explicit SilentAudioBackend(int voiceLimit = 64) : _voiceLimit(voiceLimit) {}

    const char* Name() const override { return "silent"; }
    int StartVoice(const std::shared_ptr<AudioClip>& clip, double offsetSeconds, bool loop, float gain) override;
    void StopVoice(int voice) override;
    void SetVoicePaused(int voice, bool paused) override;
    void SetVoiceGain(int voice, float gain) override;
    bool HasFreeVoice() const override { return static_cast<int>(_voices.size()) < _voiceLimit; }

    // The voice, or null once it stopped.
    const Voice* FindVoice(int voice) const;
    int VoiceCount() const { return static_cast<int>(_voices.size()); }
    int StartCount() const { return _starts; }

private:
    std::map<int, Voice> _voices;
    // Nodes of stopped voices, reused by the next starts.
    std::vector<std::map<int, Voice>::node_type> _spare;
    int _voiceLimit;
    int _nextVoice = 1;
    int _starts = 0;
};

}  // namespace Engine
