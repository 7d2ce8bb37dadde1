#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Runtime.h"

namespace Engine {

class AudioSource;

// The runtime's audio: the sources that play, their clocks and the output they go to. Each playing source's
// time advances by the real time between frames (not scaled time), at the start of every frame, whichever
// backend is in use; so a headless run hears nothing but behaves like a device. While the application is
// paused or has lost focus the clocks and the voices hold.
class AudioSystem : public RuntimeService {
public:
    AudioSystem();
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem& Get() { return Runtime::Current().GetService<AudioSystem>(); }

    // Plays through SDL2_mixer from now on. Without an audio device it stays silent and says so once, with a
    // warning. True when a device is open.
    bool Open(const AudioSettings& settings = {});
    // Back to the silent backend.
    void Close();
    // Moves every playing source to `backend` at its current time.
    void UseBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& Backend() { return *_backend; }

    // The application is paused or has lost focus.
    bool IsSuspended() const { return _suspended; }
    int PlayingCount() const { return static_cast<int>(_sources.size()); }

    // Advances the clocks by the real time since the last call; the frame hook calls it.
    void Tick();
    // Re-reads the application's pause and focus (the sources call it from their notifications).
    void RefreshSuspension();

private:
    friend class AudioSource;

    void Register(AudioSource* source);
    void Unregister(AudioSource* source);
    // May take the voice of a less important source.
    void StartVoice(AudioSource* source, bool mayTakeVoice = true);
    void StopVoice(AudioSource* source);
    void ApplyPause(AudioSource* source);
    void ApplyGain(AudioSource* source);

    std::unique_ptr<AudioBackend> _backend;
    std::vector<AudioSource*> _sources;
    std::vector<AudioSource*> _finished;
    Runtime::HookId _hook = 0;
    double _lastRealtime = 0.0;
    bool _suspended = false;
    bool _resumedSinceTick = false;
    bool _warnedNoDevice = false;
};

}  // namespace Engine
