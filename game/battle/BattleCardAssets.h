#pragma once

namespace Engine {
class AssetCatalog;
class Transform;
}  // namespace Engine

class BattleCardView;

// The battle card's template: a card root that turns to show the face or the back, and the firing particle.
struct BattleCardAssets {
    static constexpr const char* BattleCardKey = "Battle/BattleCard";
    // A lane card's size in canvas units; its face fits this width: three quarters, the smallest a screen shows a
    // face (its labels are laid out to read there).
    static constexpr float kCardWidth = 180.0f;
    static constexpr float kCardHeight = 240.0f;

    static void Register(Engine::AssetCatalog& catalog);
    static BattleCardView* BuildBattleCard(Engine::Transform* parent);
};
