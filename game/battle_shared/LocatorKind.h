#pragma once

// The anchors of the battle screen under which the battle creates its objects; an index into the main canvas's
// anchor list.
enum class LocatorKind : int {
    CardDeck = 0,
    NewCard = 1,
    CardLaneStart = 2,
    CardLaneEnd = 3,
    CardActivate = 4,
    CardGraveyard = 5,
    Player = 6,
    PlayerAttack = 7,
    // The parent of a wave's enemies; set to the local position (800, 0, 0) before each wave is spawned.
    EnemyRoot = 8,
    EnemyStart = 9,
    EnemyEnd = 10,
    EnemyGroundTop = 11,
    EnemyGroundBottom = 12,
    EnemySkyTop = 13,
    EnemySkyBottom = 14,
    EnemyAttack = 15,
    Effect = 16,
    DamageText = 17,
    __Count__ = 18,
};
