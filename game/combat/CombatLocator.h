#pragma once

namespace Engine {
class RectTransform;
}

// The battle screen's anchors that the combat places its objects under.
enum class CombatLocator : int {
    Player = 0,
    PlayerAttack = 1,
    Effect = 2,
    DamageText = 3,
};

// What the combat needs of the battle screen: where to put things.
class ICombatCanvas {
public:
    virtual ~ICombatCanvas() = default;
    // Null when the anchor is gone; callers check.
    virtual Engine::RectTransform* GetLocator(CombatLocator kind) const = 0;
};
