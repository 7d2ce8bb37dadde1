#pragma once

namespace Engine {
class AssetCatalog;
class Transform;
}  // namespace Engine

class BattleCardView;

// The battle card's template: a card root that turns to show the face or the back, and the firing particle.
struct BattleCardAssets {
    static constexpr const char* BattleCardKey = "Battle/BattleCard";
    // A lane card's size in canvas units; its face fits this width.
    static constexpr float kCardWidth = 168.0f;
    static constexpr float kCardHeight = 224.0f;

    static void Register(Engine::AssetCatalog& catalog);
    static BattleCardView* BuildBattleCard(Engine::Transform* parent);
};
