#pragma once

namespace Engine {
class AssetCatalog;
class Transform;
}  // namespace Engine

class CarryOverLifetimeScope;

// The carry-over window's object: the popup with its title, the sort button, the count to keep, the detail
// switch, the scrolling grid of the deck's cards, the keep-ad and restart buttons. The view sits on the popup's
// root (hidden until shown), the scope on its holder.
struct CarryOverAssets {
    static constexpr const char* CarryOverKey = "UI/CarryOver";
    static constexpr const char* KeepIconSprite = "Sprite/UI/IconCarryOver";
    static constexpr const char* KeepAdCaption = "+1";
    static constexpr const char* kSellHintText = "Cards you don't keep are sold for coins";
    static constexpr float kPanelHeight = 1500.0f;

    static void Register(Engine::AssetCatalog& catalog);
    // Under `parent`, or as a template without one.
    static CarryOverLifetimeScope* Build(Engine::Transform* parent);
};
