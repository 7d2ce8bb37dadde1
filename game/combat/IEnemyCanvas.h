#pragma once

namespace Engine {
class RectTransform;
}

// The battle screen's anchors that enemies and their projectiles are placed by.
enum class EnemyLocator : int {
    Player = 0,
    EnemyRoot = 1,
    EnemyStart = 2,
    EnemyEnd = 3,
    EnemyGroundTop = 4,
    EnemyGroundBottom = 5,
    EnemySkyTop = 6,
    EnemySkyBottom = 7,
    EnemyAttack = 8,
};

// What the enemies need of the battle screen.
class IEnemyCanvas {
public:
    virtual ~IEnemyCanvas() = default;
    // Null when the anchor is gone; callers check.
    virtual Engine::RectTransform* GetLocator(EnemyLocator kind) const = 0;
};
