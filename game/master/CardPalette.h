#pragma once

#include <array>

#include "engine/core/Color.h"

// What a card does when it fires; card rows store the integer.
enum class CardActionKind : int {
    Attack = 0,
    PlayerHeal = 1,
    PlayerShield = 2,
    PlayerJump = 3,
    PlayerWeaponPowerUp = 4,
    PlayerWeaponAttackCount = 5,
    PlayerWeaponLarge = 6,
};

// Flight path of a card's attack; card rows store the integer.
enum class ProjectilePath : int {
    Straight = 0,
    Parabola = 1,
    Boomerang = 2,
    Direct = 3,
    Player = 4,
};

// The frame colour of each card level.
class CardPalette {
public:
    using CardActionKind = ::CardActionKind;
    using ProjectilePath = ::ProjectilePath;

    // Levels 1 to 10 at position level - 1.
    static const std::array<Engine::Color, 10>& LevelColors();

    // Opaque black beyond the table; a level of 0 or below is logged and gives opaque black too.
    static Engine::Color GetLevelColor(int level);
};
