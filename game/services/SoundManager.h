#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Ref.h"
#include "framework/core/ManagerBase.h"
#include "game/services/SoundKind.h"
#include "game/services/SoundPlayer.h"

// A loaded sound and the players started with it that have not been seen to finish.
struct SoundClipEntry {
    std::shared_ptr<Engine::AudioClip> Clip;
    std::vector<Engine::Ref<SoundPlayer>> Players;
};

// Plays every sound effect and music track: a pool of 40 players, at most 6 of them on one sound, the loaded
// sounds by name, and one volume per channel written into the mixer in decibels. A framework manager, built
// from the project settings' manager list.
class SoundManager : public BrelFramework::Fw::ManagerBase {
public:
    static constexpr uint32_t kInvalidHandle = SoundPlayer::kInvalidHandle;
    static constexpr int kPlayerCount = 40;
    static constexpr size_t kMaxPlayersPerSound = 6;
    static constexpr const char* kMasterParameterName = "Master";
    // Exposed volume parameter and output group path of each channel, indexed by SoundKind.
    static const std::array<std::string, 4> mixerParameterNames;
    static const std::array<std::string, 4> mixerGroupPaths;

    SoundManager() = default;
    SoundManager(const SoundManager& other)
        : ManagerBase(other), _audioMixer(other._audioMixer), _soundPlayerTemplate(other._soundPlayerTemplate) {}

    // Without a mixer volumes are only stored and sounds play straight to the output.
    void SetAudioMixer(std::shared_ptr<Engine::AudioMixer> mixer) { _audioMixer = std::move(mixer); }
    const std::shared_ptr<Engine::AudioMixer>& AudioMixer() const { return _audioMixer; }
    // The asset key of the one-player template the pool is made of.
    void SetSoundPlayerTemplate(std::string key) { _soundPlayerTemplate = std::move(key); }

    std::vector<std::type_index> GetInstanceTypes() override { return TypesOf<SoundManager>(); }
    // Builds the pool; a player template that cannot be instantiated throws.
    void Initialize(BrelFramework::Fw::Context* context) override;

    // Loads the clip at that address and keeps it under the name. A name already known (loaded or loading)
    // completes at once. A failed or cancelled load faults the task and forgets the name, so a later load tries
    // again.
    Engine::Task<void> LoadAsync(std::string soundAddressName, Engine::CancellationToken ct);
    // Forgets every sound; what plays goes on.
    void Unload();
    bool IsLoaded(const std::string& name) const;

    // The play's handle, or kInvalidHandle for an unknown or still-loading name and when every player is busy
    // (logged). A seventh play of one sound cuts its oldest. While the application is paused or has lost the
    // focus a sound that does not loop is not played.
    uint32_t Play(const std::string& name, bool loop, SoundKind kind, float unused = 0.0f);
    void Stop(const std::string& name, float fadeSeconds);
    void Stop(uint32_t handle, float fadeSeconds);
    void StopAll(float fadeSeconds);
    void PauseAll();
    void UnPauseAll();
    float GetSoundTime(uint32_t handle) const;
    void SetSoundTime(uint32_t handle, float seconds);

    // Clamped to 0..1 and written as 20 log10(v) dB, clamped to -80..0.
    void SetMasterVolume(float volume);
    void SetMasterVolume(SoundKind kind, float volume);
    // Writes the master and the four channel volumes again, in that order.
    void SetMasterVolumeAgain();
    float MasterVolume() const { return _masterVolume; }
    float KindVolume(SoundKind kind) const;

    const std::vector<Engine::Ref<SoundPlayer>>& Players() const { return _players; }
    // The players listed on a loaded sound, or null.
    const std::vector<Engine::Ref<SoundPlayer>>* PlayersOf(const std::string& name) const;

private:
    static Engine::Task<void> Load(Engine::Ref<SoundManager> self, std::string name, Engine::CancellationToken ct);
    SoundPlayer* FindPlayerByHandle(uint32_t handle) const;
    // A pool held by a suspended application is not a fault to log.
    SoundPlayer* FindFreePlayer(bool logWhenBusy) const;
    void OnPlayerFinished(const std::string& clipName, uint32_t uid);
    SoundClipEntry* FindEntry(const std::string& name) const;
    void WriteVolume(const std::string& parameter, float volume);

    std::shared_ptr<Engine::AudioMixer> _audioMixer;
    std::string _soundPlayerTemplate;
    std::vector<Engine::Ref<SoundPlayer>> _players;
    // Null while the load runs.
    std::unordered_map<std::string, std::shared_ptr<SoundClipEntry>> _clips;
    std::vector<Engine::Ref<SoundPlayer>> _stoppingPlayers;
    bool _stopping = false;
    float _masterVolume = 1.0f;
    std::array<float, 4> _kindVolumes{};
};
