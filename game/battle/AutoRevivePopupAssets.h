#pragma once

namespace Engine {
class AssetCatalog;
class Transform;
}  // namespace Engine

class AutoRevivePopupLifetimeScope;

// The revive offer's object: the view on the popup's root (hidden until shown), the scope on its holder.
struct AutoRevivePopupAssets {
    static constexpr const char* AutoRevivePopupKey = "UI/AutoRevivePopup";
    static constexpr const char* HeartSprite = "Sprite/Effect/Heart";

    static void Register(Engine::AssetCatalog& catalog);
    // Under `parent`, or as a template without one.
    static AutoRevivePopupLifetimeScope* Build(Engine::Transform* parent);
};
