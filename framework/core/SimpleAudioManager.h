#pragma once

#include <memory>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "framework/core/AudioManagerBase.h"
#include "framework/core/PooledAudioSource.h"

namespace BrelFramework::Fw {

// The framework's own audio: a fixed pool of sources on the manager's object, one music slot and
// fire-and-forget sound effects. A source is busy exactly while it plays; nothing is queued when all are busy.
// Fades run on scaled time, so they hold while the game is paused.
class SimpleAudioManager : public AudioManagerBase {
public:
    static constexpr int DefaultPriority = Engine::AudioSource::kDefaultPriority;
    static constexpr int SePriority = 130;

    SimpleAudioManager() = default;
    // A copy (an instance of the template) takes the settings; its pool is made by Initialize.
    SimpleAudioManager(const SimpleAudioManager& other)
        : AudioManagerBase(other), _maxSimultaneousPlayCount(other._maxSimultaneousPlayCount) {}

    std::vector<std::type_index> GetInstanceTypes() override { return TypesOf<AudioManagerBase, SimpleAudioManager>(); }
    void Initialize(Context* context) override;

    // Looping music on the Bgm channel; ignored while music is held or when no source is free.
    void PlayBgm(std::shared_ptr<Engine::AudioClip> clip, float fadeTime, float volume);
    // Fades the music out (fadeTime > 0), stops it and frees the slot; at once without music.
    Engine::Task<void> StopBgm(float fadeTime);
    // A one-shot sound on the Se channel; silent when no source is free.
    void PlaySe(std::shared_ptr<Engine::AudioClip> clip, float volume);
    // A free source set up for the clip, not playing: it stays free until it plays. None when all are busy.
    Engine::AudioSource* CreateAudioSource(std::shared_ptr<Engine::AudioClip> clip, AudioChannel channel, bool loop);
    // The source of the held music, or none.
    Engine::AudioSource* BgmAudioSource() const;

    int MaxSimultaneousPlayCount() const { return _maxSimultaneousPlayCount; }
    void SetMaxSimultaneousPlayCount(int count) { _maxSimultaneousPlayCount = count; }

private:
    std::shared_ptr<PooledAudioSource> GetFreeSource();
    std::shared_ptr<PooledAudioSource> PrepareSource(std::shared_ptr<Engine::AudioClip> clip, AudioChannel channel,
                                                     bool loop);
    static Engine::Task<void> FadeInAsync(std::shared_ptr<PooledAudioSource> entry, int generation, float fadeTime,
                                          Engine::CancellationToken destroyed);
    static Engine::Task<void> FadeOutAsync(std::shared_ptr<PooledAudioSource> entry, int generation, float fadeTime,
                                           Engine::CancellationToken destroyed);
    static Engine::Task<void> StopBgmAsync(Engine::Ref<SimpleAudioManager> self, float fadeTime,
                                           Engine::CancellationToken destroyed);

    int _maxSimultaneousPlayCount = 16;
    std::shared_ptr<PooledAudioSource> _bgm;
    // Shared with the fades that run on an entry, which may outlive the manager by a frame.
    std::vector<std::shared_ptr<PooledAudioSource>> _pool;
};

}  // namespace BrelFramework::Fw
