#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/reactive/CompositeDisposable.h"
#include "game/battle_shared/BattlePhaseModel.h"

class BattleConductor;
class BattleSaveData;
class MasterManager;

// What the screen says when a battle cannot start, and what its button does (no button without an action).
struct BattleStartError {
    std::string title;
    std::string message;
    std::function<void()> action;
    std::string actionLabel = "Retry";
};

// The HUD's menu buttons; an empty one is hidden.
struct BattleHudButtons {
    std::function<void()> levelUp;
    std::function<void()> cardBook;
    std::function<void()> bossChallenge;
    std::function<void()> config;
};

// What the stage battle and the boss challenge do differently. The conductor owns the start-up, the handlers, the
// clocks, the game over and the revive, and asks its mode at these few points.
class IBattleMode {
public:
    virtual ~IBattleMode() = default;

    virtual void Attach(BattleConductor& conductor) = 0;
    // The scene's name in the log ("Battle"), and the start-up failure's subject ("The battle").
    virtual const char* Label() const = 0;
    virtual const char* StartSubject() const = 0;

    // ---- start-up
    virtual void BeforeStartup() {}
    // Before the save loads: why the data cannot hold this fight (none when it can).
    virtual std::optional<BattleStartError> CheckData(const MasterManager&) { return std::nullopt; }
    // The run is restored into the phase: the title, the background and the mode's own counters.
    virtual void PrepareScreen(const MasterManager& masters, const BattleSaveData& battle) = 0;
    virtual BattleHudButtons HudButtons() = 0;
    // The last task of the parallel set-up: the wave's or the boss's enemies.
    virtual Engine::Task<void> SpawnEnemiesAsync(Engine::CancellationToken ct) = 0;
    // After the parallel set-up: why the fight cannot go on (none when it can).
    virtual std::optional<BattleStartError> CheckSpawned() { return std::nullopt; }
    // The knight's HP at the start, out of `fullHp`.
    virtual float StartHp(int fullHp) = 0;
    // The mode's own handlers, after the conductor's.
    virtual void Subscribe(Engine::CompositeDisposable&) {}
    // The screen for a set-up that threw.
    virtual BattleStartError StartFailed(const std::string& reason) const = 0;
    // In BattlePrepare, the start-up over.
    virtual void OnStarted() {}

    // ---- the fight
    virtual void OnBattlePrepare() = 0;
    // The walk towards the enemies begins; true when a boss waits at its end.
    virtual bool OnWalkStarted() = 0;
    // Every phase step the conductor does not take itself.
    virtual void OnPhaseChanged(const BattlePhaseChange& change, Engine::CancellationToken ct) = 0;
    virtual void OnPendingCardInserted() {}
    // The knight fell; the game over follows.
    virtual void OnPlayerFell() {}

    // ---- game over and revive
    // Reports the game over; true when its popup shows a defeat.
    virtual bool OnGameOver() = 0;
    virtual void OnRevived() {}
    virtual void PlayFightMusic() = 0;
    // No revive: what follows the game over.
    virtual Engine::Task<void> AfterDefeatAsync(Engine::CancellationToken ct) = 0;

    // The scene ends: the mode lets go of everything outside the scene.
    virtual void EndScene() {}
};
