#pragma once

// How and where an enemy moves; master rows store the integer.
enum class EnemyMoveKind : int {
    Ground = 0,
    Sky = 1,
    GroundStop = 2,
    SkyStop = 3,
};

// Flight path of an enemy attack; master rows store the integer.
enum class EnemyAttackPath : int {
    Straight = 0,
    Parabola = 1,
    Direct = 2,
};
