/*
 * Guards the battle's phase with a table of bit masks, one for each target phase, and publishes
 * the steps that pass. The plain setters go through Step, which asks Accept and then calls
 * Publish. EndWave and AutoRevive make the same two calls themselves, because they raise a counter
 * in between. A refused step ends in Accept, before a counter or the phase is touched.
 */
#include "game/battle_shared/BattlePhaseModel.h"

#include <cstdint>
#include <string>

#include "engine/core/Log.h"

namespace {

// The phase's value is its bit position: WaveRebuild is 7, so its bit is 0x80. The mask has room
// for 32 phases.
constexpr uint32_t Bit(BattlePhase phase) {
    return 1u << static_cast<int>(phase);
}

// With 12 phases this is 0xFFF, the lowest 12 bits.
constexpr uint32_t kAnyPhase = (1u << kBattlePhaseCount) - 1u;

// For each phase, the phases the flow may step to it from.
constexpr uint32_t kAllowedFrom[kBattlePhaseCount] = {
    /* Initializing  */ 0u,
    /* BattlePrepare */ Bit(BattlePhase::Initializing) | Bit(BattlePhase::BattlePrepare),
    /* WaveMoving    */ Bit(BattlePhase::BattlePrepare) | Bit(BattlePhase::WaveRebuild) | Bit(BattlePhase::WaveMoving),
    /* Battling      */ Bit(BattlePhase::WaveMoving) | Bit(BattlePhase::GameOver) | Bit(BattlePhase::Battling),
    /* EnemyAllDead  */ Bit(BattlePhase::Battling) | Bit(BattlePhase::EnemyAllDead),
    /* WaveEnd       */ Bit(BattlePhase::EnemyAllDead),
    /* CardPickup    */ Bit(BattlePhase::WaveEnd) | Bit(BattlePhase::CardPickup),
    /* WaveRebuild   */ Bit(BattlePhase::CardPickup) | Bit(BattlePhase::WaveRebuild),
    /* StageClear    */ Bit(BattlePhase::WaveRebuild) | Bit(BattlePhase::BattlePrepare) | Bit(BattlePhase::StageClear),
    /* CardMerge     */ Bit(BattlePhase::StageClear) | Bit(BattlePhase::CardMerge),
    /* NextStage     */ Bit(BattlePhase::CardMerge) | Bit(BattlePhase::NextStage),
    /* GameOver      */ kAnyPhase,
};

// Must pass before a phase is used as a shift count or a table index, since an int cast to the
// enumeration can hold other values.
bool IsPhase(BattlePhase phase) {
    const int index = static_cast<int>(phase);
    return index >= 0 && index < kBattlePhaseCount;
}

// The counters wrap like the original's ints rather than overflow.
int Increment(int value) {
    return static_cast<int>(static_cast<uint32_t>(value) + 1u);
}

}  // namespace

bool BattlePhaseModel::IsAllowedStep(BattlePhase from, BattlePhase to) {
    if (!IsPhase(from) || !IsPhase(to)) return false;
    // From CardPickup (bit 0x40) to WaveRebuild, whose mask is 0x40 | 0x80, the result is 0x40 and
    // the step is allowed. From Battling (0x08) it is 0 and the step is refused.
    return (kAllowedFrom[static_cast<int>(to)] & Bit(from)) != 0;
}

bool BattlePhaseModel::Accept(BattlePhase next, const char* step, std::optional<BattlePhase> requiredFrom) const {
    const BattlePhase current = CurrentPhase();
    // An empty requiredFrom leaves the decision to the table alone; a given one narrows it
    // further.
    const bool fromOk = !requiredFrom || *requiredFrom == current;
    if (fromOk && IsAllowedStep(current, next)) return true;
    const std::string why =
        fromOk ? std::string("the battle never steps from ") + BattlePhaseName(current) + " to " + BattlePhaseName(next)
               : std::string("it steps only from ") + BattlePhaseName(*requiredFrom);
    Engine::Log::Error(std::string("Battle phase: ") + step + " refused in " + BattlePhaseName(current) + " (" + why +
                       ")");
    return false;
}

void BattlePhaseModel::Publish(BattlePhase next) {
    // Read before the value is set, because afterwards CurrentPhase already returns the new phase.
    const BattlePhase previous = CurrentPhase();
    // Value first: subscribers of the phase itself hear it before the step is announced.
    _phase.SetValue(next);
    _phaseChanged.OnNext({previous, next});
}

void BattlePhaseModel::Step(BattlePhase next, const char* step) {
    if (Accept(next, step)) Publish(next);
}

void BattlePhaseModel::SetBattlePrepare() {
    Step(BattlePhase::BattlePrepare, "SetBattlePrepare");
}
void BattlePhaseModel::SetWaveMoving() {
    Step(BattlePhase::WaveMoving, "SetWaveMoving");
}
// Also accepted from GameOver, but unlike AutoRevive it leaves the auto-revive count alone.
void BattlePhaseModel::SetBattling() {
    Step(BattlePhase::Battling, "SetBattling");
}
void BattlePhaseModel::SetEnemyAllDead() {
    Step(BattlePhase::EnemyAllDead, "SetEnemyAllDead");
}
void BattlePhaseModel::SetCardPickup() {
    Step(BattlePhase::CardPickup, "SetCardPickup");
}
void BattlePhaseModel::SetWaveRebuild() {
    Step(BattlePhase::WaveRebuild, "SetWaveRebuild");
}
void BattlePhaseModel::SetStageClear() {
    Step(BattlePhase::StageClear, "SetStageClear");
}
void BattlePhaseModel::SetCardMerge() {
    Step(BattlePhase::CardMerge, "SetCardMerge");
}
void BattlePhaseModel::SetNextStage() {
    Step(BattlePhase::NextStage, "SetNextStage");
}
// Accepted from each phase, GameOver included. The game over count stays as Setup left it.
void BattlePhaseModel::SetGameOver() {
    Step(BattlePhase::GameOver, "SetGameOver");
}

void BattlePhaseModel::EndWave() {
    if (!Accept(BattlePhase::WaveEnd, "EndWave", BattlePhase::EnemyAllDead)) return;
    // Raised only after Accept, so a second EndWave in the same wave, refused from WaveEnd, cannot
    // count the wave twice.
    _waveNo = Increment(_waveNo);
    Publish(BattlePhase::WaveEnd);
}

void BattlePhaseModel::AutoRevive() {
    // Only a game over is revived; Battling -> Battling is a repeat, not a revive to be counted.
    if (!Accept(BattlePhase::Battling, "AutoRevive", BattlePhase::GameOver)) return;
    _autoReviveCount = Increment(_autoReviveCount);
    Publish(BattlePhase::Battling);
}

// Stores the counters unchecked and leaves the phase as it is. EndWave counts on from here: a
// saved wave 4 becomes 5.
void BattlePhaseModel::Setup(int areaId, int stageId, int waveNo, int gameOverCount, int autoReviveCount) {
    _areaId = areaId;
    _stageId = stageId;
    _waveNo = waveNo;
    _gameOverCount = gameOverCount;
    _autoReviveCount = autoReviveCount;
}

void BattlePhaseModel::Dispose() {
    _phase.Dispose();
    _phaseChanged.Dispose();
}
