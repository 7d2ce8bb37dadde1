#pragma once

#include "game/combat/CombatLayers.h"

// The physics layers of enemies and their projectiles. A projectile meets the player's body and the player's
// attacks (on the other layers), never an enemy or another projectile; enemy bodies meet only player attacks.
struct EnemyLayers {
    // The combat's own layers: one collision matrix serves the player's side and the enemies'.
    static constexpr int EnemyBody = CombatLayers::EnemyBody;
    static constexpr int EnemyAttack = CombatLayers::EnemyAttack;
    // Names the layers and sets the pairs that never meet; repeatable.
    static void Setup();
};
