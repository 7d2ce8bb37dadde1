/*
 * Loads clips by name and plays them on a pool of players built in Initialize, which has to run
 * before a play can find a player. Play looks up the clip's entry, makes room on its list, takes
 * an idle player and lists it there; when the player ends, its listener calls OnPlayerFinished,
 * which takes it off again. That callback can run inside Play and Stop, so both hold the entry by
 * shared pointer, and Stop walks a list the callback does not touch. Volumes are stored first and
 * written to the mixer separately.
 */
#include "game/services/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/assets/AssetSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"

// The order here must match the numbers of SoundKind: SE is 1, so it uses "SE" and "SEGroup".
const std::array<std::string, 4> SoundManager::mixerParameterNames = {"BGM", "SE", "Env", "Voice"};
const std::array<std::string, 4> SoundManager::mixerGroupPaths = {"BGMGroup", "SEGroup", "EnvGroup", "VoiceGroup"};

namespace {
// An enum can carry a number outside its named values, so this is checked before a kind is used as
// an array index.
bool ValidKind(SoundKind kind) {
    return static_cast<int>(kind) >= 0 && static_cast<int>(kind) < 4;
}
}  // namespace

void SoundManager::Initialize(BrelFramework::Fw::Context*) {
    // Channel volumes start at 0 and nothing is written to the mixer here; a channel gets its
    // volume from SetMasterVolume.
    _kindVolumes.fill(0.0f);
    _players.clear();
    _players.reserve(kPlayerCount);
    for (int i = 0; i < kPlayerCount; ++i) {
        Engine::InstanceHandle handle =
            Engine::AssetSystem::Current().InstantiateAsync(_soundPlayerTemplate, GetTransform(), false);
        // Waits for each player in turn, so the pool is complete when Initialize returns.
        Engine::GameObject* instance = handle.WaitForCompletion();
        SoundPlayer* player = instance ? instance->GetComponent<SoundPlayer>() : nullptr;
        if (!player)
            throw std::runtime_error("SoundManager: sound player template '" + _soundPlayerTemplate +
                                     "' gives no sound player " + handle.ErrorMessage());
        // The uid is the player's index in the pool, and it is what OnPlayerFinished matches on.
        player->Initialize(static_cast<uint32_t>(i));
        // The listener holds a reference instead of a bare this, so a player that ends after the
        // manager is gone calls nothing.
        Engine::Ref<SoundManager> self(this);
        player->SetEndListener([self](const std::string& clipName, uint32_t uid) {
            if (self) self->OnPlayerFinished(clipName, uid);
        });
        _players.emplace_back(player);
    }
    _clips.clear();
}

// Not a coroutine itself: it passes a checked reference to the static Load, which can then notice
// that the manager was destroyed during the wait.
Engine::Task<void> SoundManager::LoadAsync(std::string soundAddressName, Engine::CancellationToken ct) {
    return Load(Engine::Ref<SoundManager>(this), std::move(soundAddressName), std::move(ct));
}

Engine::Task<void> SoundManager::Load(Engine::Ref<SoundManager> self, std::string name, Engine::CancellationToken ct) {
    // The null entry claims the name before the wait, so a second request for it returns here
    // instead of loading the clip twice. IsLoaded and Play treat the null as not loaded.
    if (!self->_clips.try_emplace(name, nullptr).second) co_return;
    std::shared_ptr<Engine::AudioClip> clip;
    std::exception_ptr failure;
    try {
        Engine::AssetHandle<Engine::AudioClip> handle =
            Engine::AssetSystem::Current().LoadAssetAsync<Engine::AudioClip>(name);
        Engine::Task<std::shared_ptr<Engine::AudioClip>> wait = handle.ToTask(ct);
        clip = co_await wait;
    } catch (...) {
        failure = std::current_exception();
    }
    // The manager may have been destroyed during the wait, so its members must not be touched
    // before this check. A failure is still passed on to the caller.
    if (!self) {
        if (failure) std::rethrow_exception(failure);
        co_return;
    }
    if (failure || !clip) {
        // The empty entry stays until Unload: the sound is missing, and later loads and plays of it do nothing.
        if (failure) std::rethrow_exception(failure);
        throw std::runtime_error("SoundManager: '" + name + "' loaded no clip");
    }
    auto entry = std::make_shared<SoundClipEntry>();
    entry->Clip = std::move(clip);
    entry->Players.reserve(kMaxPlayersPerSound);
    self->_clips[name] = std::move(entry);
}

// An entry that a running Play or Stop is holding lives on until that call returns.
void SoundManager::Unload() {
    _clips.clear();
}

bool SoundManager::IsLoaded(const std::string& name) const {
    return FindEntry(name) != nullptr;
}

// Null both for an unknown name and for one whose entry is still empty, so callers need only one
// check.
SoundClipEntry* SoundManager::FindEntry(const std::string& name) const {
    auto it = _clips.find(name);
    return it == _clips.end() ? nullptr : it->second.get();
}

// The pointer leads into the entry and is good only while that entry exists; Unload ends it.
const std::vector<Engine::Ref<SoundPlayer>>* SoundManager::PlayersOf(const std::string& name) const {
    const SoundClipEntry* entry = FindEntry(name);
    return entry ? &entry->Players : nullptr;
}

uint32_t SoundManager::Play(const std::string& name, bool loop, SoundKind kind, float) {
    if (name.empty()) return kInvalidHandle;
    // Held: a sound finished from inside this call must not free the entry under us.
    auto it = _clips.find(name);
    if (it == _clips.end() || !it->second) return kInvalidHandle;
    std::shared_ptr<SoundClipEntry> entry = it->second;
    // While the application is suspended every sound is held, and no held effect ever ends: an effect asked for
    // then would only take a player until the focus comes back, and then sound late with all the others. Nobody
    // hears it now, so it is dropped; music still starts, to be heard on the return.
    const bool suspended = SoundPlayer::IsApplicationSuspended();
    if (suspended && !loop) return kInvalidHandle;

    if (entry->Players.size() >= kMaxPlayersPerSound) {
        // With six listed, the front one is the earliest started. Stopping it normally takes it
        // off the list through the end listener. One that is already fading ignores the stop, so
        // the erase below removes it, along with references to destroyed players.
        Engine::Ref<SoundPlayer> oldest = entry->Players.front();
        const uint32_t uid = oldest ? oldest->UId() : kInvalidHandle;
        if (oldest) oldest->Stop(0.0f);
        std::erase_if(entry->Players, [&](const Engine::Ref<SoundPlayer>& p) { return !p || p->UId() == uid; });
    }

    SoundPlayer* player = FindFreePlayer(!suspended);
    if (!player) return kInvalidHandle;

    // Without a mixer, or with a kind out of range, the group stays null and the sound is played
    // all the same.
    Engine::AudioMixerGroup* group = nullptr;
    if (_audioMixer && ValidKind(kind))
        group = _audioMixer->FindFirstMatchingGroup(mixerGroupPaths[static_cast<size_t>(kind)]);
    // The player reports the end to the listener it was given when the pool was built.
    const uint32_t handle = player->Play(entry->Clip, loop, nullptr, group);
    entry->Players.emplace_back(player);
    return handle;
}

void SoundManager::Stop(const std::string& name, float fadeSeconds) {
    auto it = _clips.find(name);
    if (it == _clips.end() || !it->second) return;
    std::shared_ptr<SoundClipEntry> entry = it->second;
    // A zero fade takes players off the list as they stop; every one listed now is stopped. They are taken into
    // a kept list (a copy when a stop's callback stops again), so a stop asks the heap for nothing.
    std::vector<Engine::Ref<SoundPlayer>> copy;
    std::vector<Engine::Ref<SoundPlayer>>& listed = _stopping ? copy : _stoppingPlayers;
    if (_stopping) {
        copy = entry->Players;
    } else {
        // After the swap the end listener erases from the entry's list, not from the one being
        // walked, so the loop stays valid.
        _stoppingPlayers.swap(entry->Players);
    }
    // Only the outermost call lowers the flag; a nested one must leave it up, because the outer
    // loop is still walking the kept list.
    const bool outer = !_stopping;
    _stopping = true;
    for (const auto& player : listed)
        if (player) player->Stop(fadeSeconds);
    if (outer) _stopping = false;
    // Players that are fading out leave the list here too, so they no longer count towards the
    // six; when they end, OnPlayerFinished finds nothing to remove.
    entry->Players.clear();
    listed.clear();
}

void SoundManager::Stop(uint32_t handle, float fadeSeconds) {
    if (SoundPlayer* player = FindPlayerByHandle(handle)) player->Stop(fadeSeconds);
}

void SoundManager::StopAll(float fadeSeconds) {
    // The names are copied first because an end callback may change the map while sounds are being
    // stopped. Stop looks each name up again and skips one that has gone.
    std::vector<std::string> names;
    names.reserve(_clips.size());
    for (const auto& [name, entry] : _clips)
        if (entry) names.push_back(name);
    for (const std::string& name : names) Stop(name, fadeSeconds);
}

void SoundManager::PauseAll() {
    // Pausing raises no end callback, so unlike StopAll this can walk the map and the lists
    // directly.
    for (const auto& [name, entry] : _clips)
        if (entry)
            for (const auto& player : entry->Players)
                if (player) player->Pause();
}

void SoundManager::UnPauseAll() {
    for (const auto& [name, entry] : _clips)
        if (entry)
            for (const auto& player : entry->Players)
                if (player) player->UnPause();
}

float SoundManager::GetSoundTime(uint32_t handle) const {
    const SoundPlayer* player = FindPlayerByHandle(handle);
    return player ? player->GetSoundTime() : 0.0f;
}

void SoundManager::SetSoundTime(uint32_t handle, float seconds) {
    if (SoundPlayer* player = FindPlayerByHandle(handle)) player->SetSoundTime(seconds);
}

SoundPlayer* SoundManager::FindPlayerByHandle(uint32_t handle) const {
    // Idle players hold the invalid handle; it names no play.
    if (handle == kInvalidHandle) return nullptr;
    // A player gives up its handle when its play ends and gets a new number for the next one, so
    // an old handle does not reach the sound that follows on the same player.
    for (const auto& player : _players)
        if (player && player->HandleId() == handle) return player.Get();
    return nullptr;
}

SoundPlayer* SoundManager::FindFreePlayer(bool logWhenBusy) const {
    // Paused and fading players still count as playing, so they are not handed out.
    for (const auto& player : _players)
        if (player && !player->IsPlaying()) return player.Get();
    if (logWhenBusy)
        Engine::Log::Error("SoundManager: all " + std::to_string(kPlayerCount) + " sound players are busy", this);
    return nullptr;
}

void SoundManager::OnPlayerFinished(const std::string& clipName, uint32_t uid) {
    if (SoundClipEntry* entry = FindEntry(clipName))
        std::erase_if(entry->Players, [uid](const Engine::Ref<SoundPlayer>& p) { return !p || p->UId() == uid; });
}

void SoundManager::WriteVolume(const std::string& parameter, float volume) {
    if (!_audioMixer) return;
    // Full volume gives 0 dB, 0.5 about -6 dB and 0.1 gives -20 dB. For 0 the logarithm is minus
    // infinity, which the clamp turns into the mixer's lowest level.
    const float decibels = std::clamp(20.0f * std::log10(volume), Engine::AudioMixer::kMinDecibels, 0.0f);
    _audioMixer->SetFloat(parameter, decibels);
}

void SoundManager::SetMasterVolume(float volume) {
    _masterVolume = Engine::Mathf::Clamp01(volume);
    WriteVolume(kMasterParameterName, _masterVolume);
}

void SoundManager::SetMasterVolume(SoundKind kind, float volume) {
    if (!ValidKind(kind)) {
        Engine::Log::Error("SoundManager: no sound channel " + std::to_string(static_cast<int>(kind)), this);
        return;
    }
    const auto index = static_cast<size_t>(kind);
    _kindVolumes[index] = Engine::Mathf::Clamp01(volume);
    WriteVolume(mixerParameterNames[index], _kindVolumes[index]);
}

// Brings a mixer up to date with volumes that were set before it was there, since WriteVolume does
// nothing without one.
void SoundManager::SetMasterVolumeAgain() {
    if (!_audioMixer) return;
    WriteVolume(kMasterParameterName, _masterVolume);
    for (size_t i = 0; i < _kindVolumes.size(); ++i) WriteVolume(mixerParameterNames[i], _kindVolumes[i]);
}

float SoundManager::KindVolume(SoundKind kind) const {
    return ValidKind(kind) ? _kindVolumes[static_cast<size_t>(kind)] : 0.0f;
}
