#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "game/services/BgmId.h"
#include "game/services/GameServicesAssets.h"
#include "game/services/SoundId.h"
#include "game/services/SoundKind.h"

class SoundManager;

// The game's one way to make a sound: ids to asset names, forwarded to the application manager's sound
// manager, taken afresh at every call. An id without a sound (Count, or a number outside the enumeration) plays
// nothing; without a sound manager every call is logged and gives no sound.
class SoundUtil {
public:
    static constexpr uint32_t kInvalidHandle = 0xFFFFFFFFu;
    static constexpr size_t kSoundCount = static_cast<size_t>(SoundId::Count);
    static_assert(GameServicesAssets::kSoundCount == static_cast<int>(SoundId::Count));

    // The asset name of each SoundId: the catalogue's own list of sounds, so the two never disagree.
    static constexpr std::span<const std::string_view, kSoundCount> SoundNames{GameServicesAssets::SoundNames};
    // Every sound, in id order: what PreloadAllAsync loads.
    static constexpr std::array<SoundId, kSoundCount> PreloadSoundIds = [] {
        std::array<SoundId, kSoundCount> ids{};
        for (size_t i = 0; i < kSoundCount; ++i) ids[i] = static_cast<SoundId>(i);
        return ids;
    }();
    // The sound of each music track, by BgmId.
    static constexpr std::array<SoundId, static_cast<size_t>(BgmId::Count)> BgmSoundIds{
        SoundId::BGM_Field01, SoundId::BGM_Field02, SoundId::BGM_BossBattle, SoundId::BGM_GameOver};

    // Empty for an id without a sound, which the sound manager takes as an unknown sound.
    static std::string_view GetSoundName(SoundId id);
    // SoundId::Count for BgmId::Count ("no music", valid in area data) and anything else outside the tracks.
    static SoundId GetBgmSoundId(BgmId id);

    // Loads every sound side by side; faults when any load does (as cancelled when the token fires). Sounds loaded
    // before are not loaded again.
    static Engine::Task<void> PreloadAllAsync(Engine::CancellationToken ct);
    static Engine::Task<void> LoadAsync(SoundId id, Engine::CancellationToken ct);
    // A sound without an id, by its asset name.
    static Engine::Task<void> LoadEnvSoundAsync(const std::string& envSoundName, Engine::CancellationToken ct);

    // The play's handle; kInvalidHandle when nothing plays (no sound, not loaded yet, every player busy).
    static uint32_t Play(SoundId id, bool loop, SoundKind kind);
    static uint32_t PlayByName(const std::string& name, bool loop, SoundKind kind);
    // Every player of the sound.
    static void Stop(SoundId id, float fadeSeconds);
    static void StopByName(const std::string& name, float fadeSeconds);
    // Only the player of that handle.
    static void StopByHandle(uint32_t handle, float fadeSeconds);
    static void StopAll(float fadeSeconds);
    // True pauses every player, false resumes them.
    static void PauseAll(bool pause);
    static float GetSoundTime(uint32_t handle);
    static void SetSoundTime(uint32_t handle, float seconds);

private:
    // The application manager's sound manager; null (logged, naming the operation) when there is none.
    static SoundManager* Manager(const char* operation);
};
