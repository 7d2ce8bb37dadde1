/*
 * Plays looping music and one-shot effects through a pool of audio sources that Initialize adds to
 * the manager's own object. A request goes through PrepareSource, which takes an idle entry from
 * GetFreeSource and sets its clip, mixer group and looping. Music is also held in _bgm until a
 * stop releases it. Fades are coroutines that share the entry and carry the number from BeginFade,
 * so a newer fade makes the older one quit. Initialize must run before the first request, since
 * the pool is empty until then.
 */
#include "framework/core/SimpleAudioManager.h"

#include <algorithm>

#include "engine/async/Async.h"
#include "engine/async/DestroyToken.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace BrelFramework::Fw {

void SimpleAudioManager::Initialize(Context* context) {
    AudioManagerBase::Initialize(context);
    _pool.clear();
    for (int i = 0; i < _maxSimultaneousPlayCount; ++i) {
        auto* source = GetGameObject()->AddComponent<Engine::AudioSource>();
        source->SetPlayOnAwake(false);
        _pool.push_back(std::make_shared<PooledAudioSource>(source));
    }
    _bgm.reset();
}

// Scans in pool order and passes over entries whose source is gone or still playing. Nothing marks
// the result as taken: until its source plays, the next call can return the same entry.
std::shared_ptr<PooledAudioSource> SimpleAudioManager::GetFreeSource() {
    for (const auto& entry : _pool) {
        const Engine::AudioSource* source = entry->source.Get();
        if (!source || source->IsPlaying()) continue;
        entry->Reset();
        return entry;
    }
    return nullptr;
}

std::shared_ptr<PooledAudioSource> SimpleAudioManager::PrepareSource(std::shared_ptr<Engine::AudioClip> clip,
                                                                     AudioChannel channel, bool loop) {
    std::shared_ptr<PooledAudioSource> entry = GetFreeSource();
    if (!entry) return nullptr;
    Engine::AudioSource* source = entry->source.Get();
    source->SetClip(std::move(clip));
    // A channel without a mixer group is not an error; its source gets a null group.
    const auto group = MixerGroups().find(channel);
    source->SetOutputAudioMixerGroup(group == MixerGroups().end() ? nullptr : group->second.Get());
    source->SetLoop(loop);
    return entry;
}

void SimpleAudioManager::PlayBgm(std::shared_ptr<Engine::AudioClip> clip, float fadeTime, float volume) {
    // Music that is still fading out counts as held, because StopBgmAsync clears the slot only
    // after the fade.
    if (_bgm) return;
    _bgm = PrepareSource(std::move(clip), AudioChannel::Bgm, true);
    if (!_bgm) return;
    _bgm->volume = volume;
    _bgm->ApplyVolume();
    if (fadeTime > 0.0f)
        FadeInAsync(_bgm, _bgm->BeginFade(), fadeTime, Engine::GetCancellationTokenOnDestroy(this)).Forget();
    _bgm->source->Play();
}

Engine::Task<void> SimpleAudioManager::StopBgm(float fadeTime) {
    return StopBgmAsync(Engine::Ref<SimpleAudioManager>(this), fadeTime, Engine::GetCancellationTokenOnDestroy(this));
}

// Static, and given a Ref instead of this, because the manager may be destroyed while the fade is
// awaited.
Engine::Task<void> SimpleAudioManager::StopBgmAsync(Engine::Ref<SimpleAudioManager> self, float fadeTime,
                                                    Engine::CancellationToken destroyed) {
    if (!self || !self->_bgm) co_return;
    // The local copy keeps the entry alive across the wait and later shows whether the slot still
    // holds the same music.
    const std::shared_ptr<PooledAudioSource> entry = self->_bgm;
    if (fadeTime > 0.0f) {
        Engine::Task<void> fading = FadeOutAsync(entry, entry->BeginFade(), fadeTime, destroyed);
        co_await fading;
    }
    // Tested again, since the manager may have gone during the wait.
    if (!self) co_return;
    if (Engine::AudioSource* source = entry->source.Get()) source->Stop();
    // A second stop may have freed the slot already.
    if (self->_bgm == entry) self->_bgm.reset();
}

// No slot keeps the effect: its source counts as free again once it stops playing.
void SimpleAudioManager::PlaySe(std::shared_ptr<Engine::AudioClip> clip, float volume) {
    std::shared_ptr<PooledAudioSource> entry = PrepareSource(std::move(clip), AudioChannel::Se, false);
    if (!entry) return;
    entry->volume = volume;
    entry->ApplyVolume();
    entry->source->SetPriority(SePriority);
    entry->source->Play();
}

Engine::AudioSource* SimpleAudioManager::CreateAudioSource(std::shared_ptr<Engine::AudioClip> clip,
                                                           AudioChannel channel, bool loop) {
    std::shared_ptr<PooledAudioSource> entry = PrepareSource(std::move(clip), channel, loop);
    return entry ? entry->source.Get() : nullptr;
}

Engine::AudioSource* SimpleAudioManager::BgmAudioSource() const {
    return _bgm ? _bgm->source.Get() : nullptr;
}

// Stale fades (the entry was reset, stopped or given a newer fade) end without touching it again.
Engine::Task<void> SimpleAudioManager::FadeInAsync(std::shared_ptr<PooledAudioSource> entry, int generation,
                                                   float fadeTime, Engine::CancellationToken destroyed) {
    entry->fade = 0.0f;
    entry->ApplyVolume();
    // Kept as double and narrowed only after the subtraction, so short steps are not lost when the
    // clock is large.
    const double start = Engine::Time::TimeAsDouble();
    for (;;) {
        auto nextFrame = Engine::Async::NextFrame(destroyed);
        co_await nextFrame;
        // Checked after the wait and before the next write, because another fade may have taken
        // the entry over meanwhile.
        if (entry->fadeGeneration != generation) co_return;
        // With a fadeTime of 2 and 0.5 seconds passed this gives 0.25; a long frame past the end
        // is capped at 1. Callers start a fade only with fadeTime above 0, so the division is
        // defined.
        entry->fade = std::min(static_cast<float>((Engine::Time::TimeAsDouble() - start) / fadeTime), 1.0f);
        if (entry->fade >= 1.0f) {
            entry->fade = 1.0f;
            entry->ApplyVolume();
            co_return;
        }
        entry->ApplyVolume();
    }
}

// Falls as FadeInAsync rises: 1.5 of 2 seconds passed gives 0.25. It only lowers the volume;
// stopping the source is left to StopBgmAsync.
Engine::Task<void> SimpleAudioManager::FadeOutAsync(std::shared_ptr<PooledAudioSource> entry, int generation,
                                                    float fadeTime, Engine::CancellationToken destroyed) {
    const double start = Engine::Time::TimeAsDouble();
    for (;;) {
        entry->fade = 1.0f - std::min(static_cast<float>((Engine::Time::TimeAsDouble() - start) / fadeTime), 1.0f);
        if (entry->fade <= 0.0f) {
            entry->fade = 0.0f;
            entry->ApplyVolume();
            co_return;
        }
        entry->ApplyVolume();
        auto nextFrame = Engine::Async::NextFrame(destroyed);
        co_await nextFrame;
        if (entry->fadeGeneration != generation) co_return;
    }
}

}  // namespace BrelFramework::Fw
