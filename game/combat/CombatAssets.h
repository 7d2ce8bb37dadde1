#pragma once

#include <string>
#include <vector>

#include <string>

namespace Engine {
class AssetCatalog;
}

// The combat's object templates: the knight, one attack per card family (under the cards' attack labels), the
// hit effect and the damage number.
struct CombatAssets {
    static constexpr const char* kAttackFamilies[] = {"Sword",     "Axe",       "Bomb",    "IceBolt",   "Thunder",
                                                      "Buckler",   "LeapBoots", "Potion",  "Whetstone", "TwinStrike",
                                                      "HolySword", "GiantRune", "WildCard"};
    // The knight's animated poses (Sprite/Player/<pose>); KnightJump shows while it jumps.
    static constexpr const char* kKnightPoses[] = {"Knight", "KnightAttack", "KnightWalk", "KnightDead"};

    static void Register(Engine::AssetCatalog& catalog);
    // Every template a fight makes as it goes (the attacks, hits, numbers, enemies, their projectiles and the
    // call-in flash): what a battle scene loads before its first fight, so that none is built during one.
    static std::vector<std::string> FightTemplateKeys();
};
