#pragma once

// The physics layers of the battle's triggers and which of them meet: player attacks meet enemy bodies and enemy
// projectiles, enemy projectiles meet the player's body, and nothing else meets anything of the battle.
struct CombatLayers {
    static constexpr int PlayerAttack = 10;
    static constexpr int PlayerBody = 11;
    static constexpr int EnemyBody = 12;
    static constexpr int EnemyAttack = 13;

    // Names the four layers and sets the current runtime's matrix for them.
    static void Setup();
};
