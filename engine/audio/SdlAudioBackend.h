#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace Engine {

struct AudioSettings {
    int frequency = 44100;
    int channels = 2;
    // Sample frames per device buffer: smaller answers sooner, larger is safer against gaps on a slow machine.
    int chunkSize = 1024;
    // How many clips can sound at once; sources beyond that play on without a voice (see AudioSource priority).
    int voices = 64;
};

// Plays through SDL2_mixer on the default audio device. Clips are converted to the device's format once and
// kept while any holder of the clip lives.
class SdlAudioBackend : public AudioBackend {
public:
    // Null, with `error` set, when no device can be opened.
    static std::unique_ptr<SdlAudioBackend> Open(const AudioSettings& settings, std::string& error);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    const char* Name() const override { return "SDL_mixer"; }
    int StartVoice(const std::shared_ptr<AudioClip>& clip, double offsetSeconds, bool loop, float gain) override;
    void StopVoice(int voice) override;
    void SetVoicePaused(int voice, bool paused) override;
    void SetVoiceGain(int voice, float gain) override;
    bool HasFreeVoice() const override;
    void Update() override;

    int DeviceFrequency() const { return _frequency; }
    int DeviceChannels() const { return _deviceChannels; }
    int ChunkSize() const { return _chunkSize; }

private:
    struct Converted {
        std::weak_ptr<AudioClip> clip;
        std::vector<uint8_t> pcm;
        Mix_Chunk* chunk = nullptr;
    };
    struct Channel {
        int voice = 0;
        // A voice started past the beginning plays the rest of the clip first...
        Mix_Chunk* tail = nullptr;
        // ...and then, when looping, the whole clip over and over.
        Converted* loopAfterTail = nullptr;
        Converted* source = nullptr;
    };

    SdlAudioBackend() = default;
    Converted* Convert(const std::shared_ptr<AudioClip>& clip);
    int ChannelOf(int voice) const;
    void Release(int channel);
    void DropUnusedConversions();

    int _frequency = 0;
    uint16_t _format = 0;
    int _deviceChannels = 0;
    int _chunkSize = 0;
    std::unordered_map<const AudioClip*, std::unique_ptr<Converted>> _converted;
    std::vector<Channel> _channels;
    std::unordered_map<int, int> _voiceChannel;
    int _nextVoice = 1;
    int _framesSinceSweep = 0;
};

}  // namespace Engine
