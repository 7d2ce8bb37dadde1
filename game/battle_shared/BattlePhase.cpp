/*
 * Turns a phase into its name through a table in the enumeration's order, so a new phase needs its
 * name at the same position.
 */
#include "game/battle_shared/BattlePhase.h"

const char* BattlePhaseName(BattlePhase phase) {
    static constexpr const char* kNames[kBattlePhaseCount] = {
        "Initializing", "BattlePrepare", "WaveMoving", "Battling",  "EnemyAllDead", "WaveEnd",
        "CardPickup",   "WaveRebuild",   "StageClear", "CardMerge", "NextStage",    "GameOver"};
    const int index = static_cast<int>(phase);
    return index >= 0 && index < kBattlePhaseCount ? kNames[index] : "?";
}
