#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

// One pooled voice of the sound manager: plays a clip through its audio source, fades it out, and reports the
// end of the play once. Its object is active only while it plays.
class SoundPlayer : public Engine::Component {
public:
    static constexpr uint32_t kInvalidHandle = 0xFFFFFFFFu;
    static constexpr float kPlayVolume = 0.5f;

    // Called once when a play ends, with the clip's name and the player's pool index.
    using EndCallback = std::function<void(const std::string& clipName, uint32_t uid)>;

    SoundPlayer() = default;
    SoundPlayer(const SoundPlayer& other) : Component(other), _audioSource(other._audioSource) {}

    void SetAudioSource(Engine::AudioSource* source) { _audioSource = source; }
    void Initialize(uint32_t uid) { _uid = uid; }
    // Told of the end of every play, after the play's own callback; kept, so a play makes no callback of its own.
    void SetEndListener(EndCallback listener) { _endListener = std::move(listener); }

    // The new play's handle; kInvalidHandle while already playing.
    uint32_t Play(std::shared_ptr<Engine::AudioClip> clip, bool loop, EndCallback onEnd,
                  Engine::AudioMixerGroup* group);
    // At once for a fade of about 0; nothing while idle or already fading.
    void Stop(float fadeSeconds);
    void Pause();
    void UnPause();
    std::string GetSoundName() const;
    float GetSoundTime() const;
    void SetSoundTime(float seconds);

    // The application is paused or has lost the focus: every sound is held until it comes back.
    static bool IsApplicationSuspended();

    bool IsPlaying() const { return _isPlaying; }
    bool IsPaused() const { return _isPaused; }
    bool IsFading() const { return _fadeTween.IsActive(); }
    uint32_t UId() const { return _uid; }
    uint32_t HandleId() const { return _handleId; }
    Engine::AudioSource* Source() const { return _audioSource.Get(); }

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override { _isAppSuspended = paused; }
    void OnApplicationFocus(bool focused) override { _isAppSuspended = !focused; }

private:
    void SetVolume(float volume);
    void StopImmediately();

    static inline uint32_t _lastHandle = 0;

    Engine::Ref<Engine::AudioSource> _audioSource;
    bool _isPlaying = false;
    uint32_t _uid = kInvalidHandle;
    uint32_t _handleId = kInvalidHandle;
    bool _isPaused = false;
    EndCallback _onEnd;
    EndCallback _endListener;
    Engine::Tween _fadeTween;
    bool _isAppSuspended = false;
};
