#pragma once

// Where a battle stands. The values are stored as ints and keep their numbers.
enum class BattlePhase : int {
    Initializing = 0,  // the scene is being set up
    BattlePrepare = 1,
    WaveMoving = 2,
    Battling = 3,
    EnemyAllDead = 4,
    WaveEnd = 5,
    CardPickup = 6,
    WaveRebuild = 7,
    StageClear = 8,
    CardMerge = 9,
    NextStage = 10,
    GameOver = 11,
};

inline constexpr int kBattlePhaseCount = 12;

// The phase's name for logs and test output; "?" for a value outside the enumeration.
const char* BattlePhaseName(BattlePhase phase);
