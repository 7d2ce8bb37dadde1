#pragma once

#include <memory>

#include "engine/core/Color.h"

namespace Engine {
class AssetCatalog;
class Sprite;
class Transform;
}  // namespace Engine

class CardView;

// The asset keys of the card screens: the card face's template and the art it draws with.
struct CardsAssets {
    static constexpr const char* CardViewKey = "Cards/CardView";
    static constexpr const char* CardFrameSprite = "Sprite/UI/CardFrame";
    static constexpr const char* CardBackSprite = "Sprite/UI/CardBack";
    static constexpr const char* RankStarSprite = "Sprite/UI/RankStar";
    static constexpr const char* LockSprite = "Sprite/UI/CardLock";
    static constexpr const char* PanelSprite = "Sprite/UI/Panel";
    static constexpr const char* CoinSprite = "Sprite/Effect/Coin";
    // The level-up mark: a green deep enough to read on the light card.
    static constexpr Engine::Color kLevelUpMarkColor = Engine::Color::FromHex(0x17692F);
    // The card body's size in canvas units; a face fits it to the width it is given.
    static constexpr float kCardWidth = 240.0f;
    static constexpr float kCardHeight = 320.0f;
    static constexpr int kRankStars = 4;

    static void Register(Engine::AssetCatalog& catalog);
    // A picture for a card template, loaded at once; none (logged) when the key is missing.
    static std::shared_ptr<Engine::Sprite> Art(const char* key);
    // A card face under `parent` (a template of its own when none).
    static CardView* BuildCardView(Engine::Transform* parent);
};
