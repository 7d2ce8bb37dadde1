/*
 * Gives the rest of the game static calls for sounds by id, name or handle, and passes them to the
 * sound manager from ApplicationServices. Ids are turned into names through tables, and the calls
 * by id then go through the calls by name. The manager is looked up on every call; when there is
 * none, an error is logged, loads return a failed task, and other calls do nothing or return a
 * neutral value.
 */
#include "game/services/SoundUtil.h"

#include <fmt/format.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/async/Async.h"
#include "engine/core/Log.h"
#include "game/services/ApplicationServices.h"
#include "game/services/SoundManager.h"

namespace {

// The co_return is never reached, but it makes this a coroutine, so the exception ends up in the
// task and is met when the task is awaited, not at the call.
Engine::Task<void> Fail(std::string message) {
    throw std::runtime_error(std::move(message));
    co_return;
}

Engine::Task<void> LoadEach(Engine::CancellationToken ct) {
    std::vector<Engine::Task<void>> loads;
    loads.reserve(SoundUtil::PreloadSoundIds.size());
    for (SoundId id : SoundUtil::PreloadSoundIds) {
        Engine::Task<void> load = SoundUtil::LoadAsync(id, ct);
        load.Start();  // side by side: each load is under way before the next is asked for
        loads.push_back(std::move(load));
    }
    // The task completes once all the loads have. Sounds the manager already knows finish at once,
    // so preloading again does not load them twice.
    Engine::Task<void> all = Engine::Async::WhenAll(std::move(loads));
    co_await all;
}

}  // namespace

SoundManager* SoundUtil::Manager(const char* operation) {
    ::SoundManager* manager = ApplicationServices::Sounds();
    if (!manager) Engine::Log::Error(fmt::format("SoundUtil.{}: there is no sound manager", operation));
    return manager;
}

std::string_view SoundUtil::GetSoundName(SoundId id) {
    // Master rows and parameters carry ids as numbers: negative ones name no sound either.
    const int index = static_cast<int>(id);
    // An id of -1 or one equal to the table's size gives an empty name, which SoundManager::Play
    // answers with the invalid handle.
    if (index < 0 || static_cast<size_t>(index) >= SoundNames.size()) return {};
    return SoundNames[static_cast<size_t>(index)];
}

SoundId SoundUtil::GetBgmSoundId(BgmId id) {
    const int index = static_cast<int>(id);
    // Count is the answer for a number outside the table, so callers can tell it from a real
    // sound.
    if (index < 0 || static_cast<size_t>(index) >= BgmSoundIds.size()) return SoundId::Count;
    return BgmSoundIds[static_cast<size_t>(index)];
}

Engine::Task<void> SoundUtil::PreloadAllAsync(Engine::CancellationToken ct) {
    // Said once rather than by each of the loads.
    if (!Manager("PreloadAllAsync")) return Fail("No sound manager to preload the sounds with");
    return LoadEach(std::move(ct));
}

Engine::Task<void> SoundUtil::LoadAsync(SoundId id, Engine::CancellationToken ct) {
    return LoadEnvSoundAsync(std::string(GetSoundName(id)), std::move(ct));
}

Engine::Task<void> SoundUtil::LoadEnvSoundAsync(const std::string& envSoundName, Engine::CancellationToken ct) {
    ::SoundManager* manager = Manager("LoadAsync");
    if (!manager) return Fail(fmt::format("No sound manager to load '{}' with", envSoundName));
    // The name is copied into the manager's by-value parameter during this call, so the temporary
    // string from LoadAsync may die before the load finishes.
    return manager->LoadAsync(envSoundName, std::move(ct));
}

uint32_t SoundUtil::Play(SoundId id, bool loop, SoundKind kind) {
    return PlayByName(std::string(GetSoundName(id)), loop, kind);
}

uint32_t SoundUtil::PlayByName(const std::string& name, bool loop, SoundKind kind) {
    ::SoundManager* manager = Manager("Play");
    return manager ? manager->Play(name, loop, kind, 0.0f) : kInvalidHandle;
}

void SoundUtil::Stop(SoundId id, float fadeSeconds) {
    StopByName(std::string(GetSoundName(id)), fadeSeconds);
}

void SoundUtil::StopByName(const std::string& name, float fadeSeconds) {
    if (::SoundManager* manager = Manager("Stop")) manager->Stop(name, fadeSeconds);
}

void SoundUtil::StopByHandle(uint32_t handle, float fadeSeconds) {
    if (::SoundManager* manager = Manager("StopByHandle")) manager->Stop(handle, fadeSeconds);
}

void SoundUtil::StopAll(float fadeSeconds) {
    if (::SoundManager* manager = Manager("StopAll")) manager->StopAll(fadeSeconds);
}

void SoundUtil::PauseAll(bool pause) {
    ::SoundManager* manager = Manager("PauseAll");
    if (!manager) return;
    if (pause)
        manager->PauseAll();
    else
        manager->UnPauseAll();
}

float SoundUtil::GetSoundTime(uint32_t handle) {
    ::SoundManager* manager = Manager("GetSoundTime");
    // 0 also comes back for a handle whose play has ended, so it does not prove that a sound is at
    // its start.
    return manager ? manager->GetSoundTime(handle) : 0.0f;
}

void SoundUtil::SetSoundTime(uint32_t handle, float seconds) {
    if (::SoundManager* manager = Manager("SetSoundTime")) manager->SetSoundTime(handle, seconds);
}
