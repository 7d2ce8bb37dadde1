#pragma once

// Where an enemy stands in its life. The order matters: a hit is ignored from HpZero on.
enum class EnemyState : int {
    Appear = 0,
    Move = 1,
    DirectAttack = 2,
    LongRangeAttack = 3,  // nothing enters it
    HpZero = 4,
    Dead = 5,
};
