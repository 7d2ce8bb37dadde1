#pragma once

namespace Engine {
class AssetCatalog;
class Transform;
}  // namespace Engine

class CardPickupLifetimeScope;

// The card pickup window's object template: a full-screen popup for the main canvas, with the window's view
// below its scope (inactive until shown). Placed under the main canvas, its cards share the battle cards' space,
// so a picked card's position and scale carry over to the card that flies into the deck.
struct CardPickupAssets {
    static constexpr const char* CardPickupKey = "UI/CardPickup";
    static constexpr const char* BonusTitleText = "Bonus Pick!";

    static void Register(Engine::AssetCatalog& catalog);

    // Under `parent`, or as a template without one.
    static CardPickupLifetimeScope* BuildCardPickup(Engine::Transform* parent);
};
