/*
 * Runs one play at a time on an audio source, from Play to a single ending in StopImmediately.
 * Three paths lead there: a stop without a fade, the end of a fade, and Update noticing that the
 * clip has run out. The playing flag guards them all, so an ending is reported once. Handles come
 * from a counter shared by all players, which lets the manager find a play by number alone.
 */
#include "game/services/SoundPlayer.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/tween/Tweens.h"

bool SoundPlayer::IsApplicationSuspended() {
    return Engine::Application::IsPaused() || !Engine::Application::IsFocused();
}

void SoundPlayer::Start() {
    // A play asked for before this player's first frame keeps its object.
    if (!_isPlaying) GetGameObject()->SetActive(false);
}

uint32_t SoundPlayer::Play(std::shared_ptr<Engine::AudioClip> clip, bool loop, EndCallback onEnd,
                           Engine::AudioMixerGroup* group) {
    // A busy player is left as it is; the caller has to pick an idle one.
    if (_isPlaying) return kInvalidHandle;
    GetGameObject()->SetActive(true);
    _isPlaying = true;
    _isPaused = false;
    // An idle player hears no pause or focus change; take the application's state as it is now.
    _isAppSuspended = IsApplicationSuspended();
    if (Engine::AudioSource* source = _audioSource.Get()) {
        source->SetClip(std::move(clip));
        source->SetLoop(loop);
        source->SetVolume(kPlayVolume);
        source->SetOutputAudioMixerGroup(group);
        source->Play();
    }
    ++_lastHandle;  // unsigned: wraps
    _onEnd = std::move(onEnd);
    _handleId = _lastHandle;
    return _handleId;
}

void SoundPlayer::Stop(float fadeSeconds) {
    // A stop during a fade is ignored, even one with a fade of 0: the first fade runs to its end.
    if (!_isPlaying || _fadeTween.IsActive()) return;
    if (Engine::Mathf::Approximately(fadeSeconds, 0.0f)) {
        StopImmediately();
        return;
    }
    // The tween calls back on later frames, so it holds references that can be checked in case the
    // player or source has been destroyed by then.
    Engine::Ref<Engine::AudioSource> source = _audioSource;
    Engine::Ref<SoundPlayer> self(this);
    // The fade begins at the source's current volume, normally 0.5 from Play, and goes down to 0.
    _fadeTween = Engine::Tweens::To([source] { return source ? source->Volume() : 0.0f; },
                                    [self](float v) {
                                        if (self) self->SetVolume(v);
                                    },
                                    0.0f, fadeSeconds);
    _fadeTween.SetLink(this).OnComplete([self] {
        if (self) self->StopImmediately();
    });
}

void SoundPlayer::Pause() {
    if (!_isPlaying || _isPaused) return;
    _isPaused = true;
    if (Engine::AudioSource* source = _audioSource.Get()) source->Pause();
}

void SoundPlayer::UnPause() {
    if (!_isPlaying || !_isPaused) return;
    _isPaused = false;
    if (Engine::AudioSource* source = _audioSource.Get()) source->UnPause();
}

std::string SoundPlayer::GetSoundName() const {
    const Engine::AudioSource* source = _audioSource.Get();
    if (!source) return {};
    return source->Clip() ? source->Clip()->Name() : std::string();
}

float SoundPlayer::GetSoundTime() const {
    const Engine::AudioSource* source = _audioSource.Get();
    return source ? source->GetTime() : 0.0f;
}

void SoundPlayer::SetSoundTime(float seconds) {
    if (Engine::AudioSource* source = _audioSource.Get()) source->SetTime(seconds);
}

void SoundPlayer::SetVolume(float volume) {
    if (Engine::AudioSource* source = _audioSource.Get()) source->SetVolume(volume);
}

void SoundPlayer::Update() {
    // Holds are ruled out first, so a source that is silent only because of a pause is not taken
    // for one that has finished.
    if (!_isPlaying || _isPaused || _isAppSuspended) return;
    const Engine::AudioSource* source = _audioSource.Get();
    if (!source || !source->Clip() || source->IsPlaying()) return;
    // A clip that does not loop has run out.
    StopImmediately();
}

void SoundPlayer::StopImmediately() {
    if (!_isPlaying) return;
    // Held so its name outlives the clearing of the source below.
    const Engine::AudioSource* playing = _audioSource.Get();
    const std::shared_ptr<Engine::AudioClip> clip = playing ? playing->Clip() : nullptr;
    // Gives the name reference something lasting to point to when there is no clip.
    static const std::string kNoName;
    const std::string& clipName = clip ? clip->Name() : kNoName;
    // A fade still running would go on lowering, and at its end stop, whatever this player plays next.
    if (Engine::Tween fade = std::exchange(_fadeTween, {})) fade.Kill();
    // The state is cleared before the callbacks run, so they find this player idle and its handle
    // no longer valid.
    _handleId = kInvalidHandle;
    _isPlaying = false;
    _isPaused = false;
    if (Engine::AudioSource* source = _audioSource.Get()) {
        source->SetLoop(false);
        source->SetVolume(1.0f);
        source->SetClip(nullptr);
    }
    // The play's own callback is moved out before it is called, so it cannot fire again for a
    // later play; the end listener stays for the next one.
    if (EndCallback onEnd = std::exchange(_onEnd, nullptr)) onEnd(clipName, _uid);
    if (_endListener) _endListener(clipName, _uid);
    GetGameObject()->SetActive(false);
}
