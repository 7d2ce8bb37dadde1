#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Engine {

// Plays one clip at a time, once or looping, into a mixer group. A copy (Instantiate) takes the settings, not
// the playback.
class AudioSource : public Component {
public:
    static constexpr int kDefaultPriority = 128;

    AudioSource() = default;
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& Clip() const { return _clip; }
    // A different clip stops the source.
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    float Volume() const { return _volume; }
    // Clamped to 0..1.
    void SetVolume(float volume);
    // 0 is the most important, 256 the least: when voices run out, a less important source gives up its voice
    // (it plays on unheard, keeping its time).
    int Priority() const { return _priority; }
    void SetPriority(int priority);
    // None plays straight to the output.
    AudioMixerGroup* OutputAudioMixerGroup() const { return _group.Get(); }
    void SetOutputAudioMixerGroup(AudioMixerGroup* group);
    // Plays the clip whenever the source becomes active and enabled (on by default).
    bool PlayOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool play) { _playOnAwake = play; }

    // From the time set while stopped (0 unless SetTime was called); a playing source starts over from 0.
    // A disabled or inactive source logs a warning and stays silent.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Playing and not paused. Turns false by itself when a clip that does not loop reaches its end.
    bool IsPlaying() const { return _playing && !_paused; }
    // Seconds into the clip.
    float GetTime() const { return static_cast<float>(_time); }
    // Clamped to the clip's length; a playing source jumps there.
    void SetTime(float seconds);

    // The linear gain that reaches the output: volume times the gain of the group path.
    float EffectiveGain() const;
    // The backend's voice, 0 while the source plays without one.
    int Voice() const { return _voice; }

    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

private:
    friend class AudioSystem;

    // Moves the clock; true when a clip that does not loop has ended.
    bool Advance(double seconds);

    std::shared_ptr<AudioClip> _clip;
    Ref<AudioMixerGroup> _group;
    float _volume = 1.0f;
    int _priority = kDefaultPriority;
    bool _loop = false;
    bool _playOnAwake = true;

    bool _playing = false;
    bool _paused = false;
    double _time = 0.0;
    int _voice = 0;
    float _sentGain = -1.0f;
    int _slot = -1;  // index in the audio system's list while playing
};

}  // namespace Engine
