#pragma once

#include <optional>

#include "engine/reactive/Disposable.h"
#include "engine/reactive/Observable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"
#include "game/battle_shared/BattlePhase.h"

// One phase step: the phase before it and the phase it set.
using BattlePhaseChange = Engine::Pair<BattlePhase>;

// Where a battle stands: the current phase and the run's counters. The battle's flow reacts to PhaseChanged,
// which announces every step, a repeat of the current phase too; a few services drive some of the steps (the
// enemy service ends a wave, the deck controller ends the card pickup).
//
// Only the steps the flow takes are applied (IsAllowedStep). Any other is a fault of its caller: it is logged
// as an error and changes neither the phase nor a counter, so the flow never runs a phase's handler out of turn.
//
// Steps are published synchronously inside the setter, so a handler that steps again re-enters the model: the
// inner step reaches every subscriber (and the phase already reads the inner value) before the outer step goes
// on to the subscribers after that handler. Handlers that wait must start a task instead.
class BattlePhaseModel : public Engine::IDisposable {
public:
    BattlePhaseModel() = default;
    BattlePhaseModel(const BattlePhaseModel&) = delete;
    BattlePhaseModel& operator=(const BattlePhaseModel&) = delete;

    void SetBattlePrepare();
    void SetWaveMoving();
    void SetBattling();
    void SetEnemyAllDead();
    // The wave number rises before the step, so a handler of WaveEnd reads the next wave's number.
    void EndWave();
    void SetCardPickup();
    void SetWaveRebuild();
    void SetStageClear();
    void SetCardMerge();
    void SetNextStage();
    void SetGameOver();
    // The auto-revive count rises before the step back to Battling.
    void AutoRevive();

    // The counters of the saved run; no step, nothing published.
    void Setup(int areaId, int stageId, int waveNo, int gameOverCount, int autoReviveCount);

    bool IsBattlePrepare() const { return CurrentPhase() == BattlePhase::BattlePrepare; }
    bool IsBattling() const { return CurrentPhase() == BattlePhase::Battling; }
    bool IsGameOver() const { return CurrentPhase() == BattlePhase::GameOver; }
    // Area 1, stage 1, wave 1: the run has just begun.
    bool IsFirstBattle() const { return _areaId == 1 && _stageId == 1 && _waveNo == 1; }

    int AreaId() const { return _areaId; }
    int StageId() const { return _stageId; }
    int WaveNo() const { return _waveNo; }
    int GameOverCount() const { return _gameOverCount; }
    int AutoReviveCount() const { return _autoReviveCount; }

    const Engine::ReactiveProperty<BattlePhase>& Phase() const { return _phase; }
    const Engine::Subject<BattlePhaseChange>& PhaseChanged() const { return _phaseChanged; }
    BattlePhase CurrentPhase() const { return _phase.Value(); }

    // The steps of the battle's flow: Initializing -> BattlePrepare -> WaveMoving -> Battling -> EnemyAllDead
    // -> WaveEnd -> CardPickup -> WaveRebuild -> WaveMoving of the next wave, or WaveRebuild -> StageClear ->
    // CardMerge -> NextStage; BattlePrepare -> StageClear when the saved wave no longer exists; any phase ->
    // GameOver -> Battling (a revive); and a repeat of the current phase, except WaveEnd (each raises the wave).
    static bool IsAllowedStep(BattlePhase from, BattlePhase to);

    void Dispose() override;

private:
    // True when the step from the current phase may be taken (from `requiredFrom` only, for a setter that has
    // one source); otherwise logs the refusal.
    bool Accept(BattlePhase next, const char* step, std::optional<BattlePhase> requiredFrom = std::nullopt) const;
    void Publish(BattlePhase next);
    void Step(BattlePhase next, const char* step);

    Engine::ReactiveProperty<BattlePhase> _phase{BattlePhase::Initializing};
    Engine::Subject<BattlePhaseChange> _phaseChanged;
    int _areaId = 1;
    int _stageId = 1;
    int _waveNo = 1;
    int _gameOverCount = 0;
    int _autoReviveCount = 0;
};
