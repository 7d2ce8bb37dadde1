#pragma once

#include <memory>

namespace Engine {

class AudioClip;

// What the audio system needs of an output: voices that play a clip from an offset, once or looping. The
// system keeps every source's clock itself, so a backend only mirrors what it is told.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* Name() const = 0;
    // A voice playing `clip` from `offsetSeconds`; 0 when no voice is free.
    virtual int StartVoice(const std::shared_ptr<AudioClip>& clip, double offsetSeconds, bool loop, float gain) = 0;
    virtual void StopVoice(int voice) = 0;
    virtual void SetVoicePaused(int voice, bool paused) = 0;
    // Linear, 0..1.
    virtual void SetVoiceGain(int voice, float gain) = 0;
    virtual bool HasFreeVoice() const = 0;
    // Once per frame, after the sources' clocks moved.
    virtual void Update() {}
};

}  // namespace Engine
