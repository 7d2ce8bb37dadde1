#pragma once

// The knight's full HP, as the battle and the level-up menu's rows both reckon it.
struct PlayerHpRule {
    // Base plus bonus, saturating.
    static int FullHp(int baseHp, int bonusHp);
};
