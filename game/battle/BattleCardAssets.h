#pragma once

#include "game/battle_shared/BattleSharedAssets.h"

namespace Engine {
class AssetCatalog;
class Transform;
}  // namespace Engine

class BattleCardView;

// The battle card's template: a card root that turns to show the face or the back, and the firing particle.
struct BattleCardAssets {
    static constexpr const char* BattleCardKey = "Battle/BattleCard";
    static constexpr float kCardWidth = BattleSharedAssets::kBattleCardWidth;
    static constexpr float kCardHeight = BattleSharedAssets::kBattleCardHeight;

    static void Register(Engine::AssetCatalog& catalog);
    static BattleCardView* BuildBattleCard(Engine::Transform* parent);
};
