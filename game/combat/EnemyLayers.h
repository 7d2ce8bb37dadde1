#pragma once

// The physics layers of enemies and their projectiles. A projectile meets the player's body and the player's
// attacks (on the other layers), never an enemy or another projectile; enemy bodies meet only player attacks.
struct EnemyLayers {
    static constexpr int EnemyBody = 8;
    static constexpr int EnemyAttack = 9;
    // Names the layers and sets the pairs that never meet; repeatable.
    static void Setup();
};
