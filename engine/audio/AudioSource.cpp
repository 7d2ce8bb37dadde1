/*
 * Holds the clock and flags of one source and passes changes on to the audio system, which hands
 * out the voice. Play registers the source and starts a voice; from then on the system's tick
 * moves the clock through Advance and calls Stop once that reports the end. A non-negative _slot
 * means the system lists this source, so volume and group changes reach the system just then.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"

namespace Engine {

// The clock, flags, voice and slot keep their defaults: with a copied slot, two sources would
// claim one list entry.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      _clip(other._clip),
      _group(other._group),
      _volume(other._volume),
      _priority(other._priority),
      _loop(other._loop),
      _playOnAwake(other._playOnAwake) {}

AudioSource::~AudioSource() {
    // Normally OnDisable has stopped it already.
    if (_slot >= 0 && Runtime::TryCurrent()) AudioSystem::Get().Unregister(this);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == _clip) return;
    // Comes before the swap so that the old clip's voice is released and the clock returns to 0.
    Stop();
    _clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    // NaN is tested first because std::clamp would let it through.
    _volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (_slot >= 0) AudioSystem::Get().ApplyGain(this);
}

void AudioSource::SetPriority(int priority) {
    _priority = std::clamp(priority, 0, 256);
}

void AudioSource::SetOutputAudioMixerGroup(AudioMixerGroup* group) {
    _group = group;
    if (_slot >= 0) AudioSystem::Get().ApplyGain(this);
}

float AudioSource::EffectiveGain() const {
    const AudioMixerGroup* group = _group.Get();
    return _volume * (group ? group->Gain() : 1.0f);
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled()) {
        Log::Warning("AudioSource: a disabled or inactive source cannot play", this);
        return;
    }
    if (!_clip) return;
    AudioSystem& audio = AudioSystem::Get();
    // The clock is reset just for a restart, so a time set while stopped survives.
    if (_playing) {
        audio.StopVoice(this);
        _time = 0.0;
    }
    _playing = true;
    _paused = false;
    // Registering refreshes the suspension state, which StartVoice then reads along with _paused.
    audio.Register(this);
    audio.StartVoice(this);
}

void AudioSource::Stop() {
    if (_slot >= 0) AudioSystem::Get().Unregister(this);
    _playing = false;
    _paused = false;
    _time = 0.0;
}

void AudioSource::Pause() {
    if (!_playing || _paused) return;
    _paused = true;
    AudioSystem::Get().ApplyPause(this);
}

void AudioSource::UnPause() {
    if (!_playing || !_paused) return;
    _paused = false;
    AudioSystem::Get().ApplyPause(this);
}

void AudioSource::SetTime(float seconds) {
    const double length = _clip ? _clip->LengthAsDouble() : 0.0;
    double t = std::isnan(seconds) ? 0.0 : static_cast<double>(seconds);
    t = std::clamp(t, 0.0, length);
    // With a 10 s clip, 12 is clamped to 10; a looping source wraps to 0, another ends at its next
    // Advance.
    if (_loop && t >= length) t = 0.0;
    _time = t;
    if (_playing) {
        AudioSystem& audio = AudioSystem::Get();
        audio.StopVoice(this);
        audio.StartVoice(this);
    }
}

bool AudioSource::Advance(double seconds) {
    const double length = _clip ? _clip->LengthAsDouble() : 0.0;
    _time += seconds;
    // A missing or empty clip counts as ended even when looping, which also keeps fmod from
    // dividing by zero.
    if (length <= 0.0) return true;
    if (_time < length) return false;
    if (!_loop) return true;
    // Keeps the overshoot: a 4 s loop at 4.25 continues at 0.25.
    _time = std::fmod(_time, length);
    return false;
}

void AudioSource::OnEnable() {
    if (_playOnAwake && _clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnApplicationPause(bool) {
    if (_slot >= 0) AudioSystem::Get().RefreshSuspension();
}

void AudioSource::OnApplicationFocus(bool) {
    if (_slot >= 0) AudioSystem::Get().RefreshSuspension();
}

}  // namespace Engine
