#pragma once

namespace Engine {
class AssetCatalog;
class RectTransform;
class Transform;
}  // namespace Engine

class BattleProgressLifetimeScope;
class BattleSpeedPopupLifetimeScope;
class BattleSpeedView;
class GameOverLifetimeScope;
class IMainCanvasHud;

// The battle menus' objects: the speed toggle and the wave gauge for the main canvas's slots, and the speed-up and
// game-over popups, each popup's view and scope on its root (inactive until shown).
struct BattleMenusAssets {
    static constexpr const char* BattleSpeedPopupKey = "UI/BattleSpeedPopup";
    static constexpr const char* GameOverKey = "UI/GameOver";
    // The wave gauge is laid out at this width and scaled into its slot, so the mask's positions stay its own.
    static constexpr float kGaugeWidth = 720.0f;
    static constexpr float kGaugeHeight = 120.0f;

    static void Register(Engine::AssetCatalog& catalog);

    static BattleSpeedView* BuildBattleSpeedView(Engine::RectTransform* slot);
    static BattleProgressLifetimeScope* BuildBattleProgress(Engine::RectTransform* slot);
    // Both HUD widgets into their slots of `canvas`; the speed view, or none when the canvas lacks its slot.
    static BattleSpeedView* PlaceInMainCanvas(IMainCanvasHud& canvas);

    // Under `parent`, or as a template without one.
    static BattleSpeedPopupLifetimeScope* BuildBattleSpeedPopup(Engine::Transform* parent);
    static GameOverLifetimeScope* BuildGameOver(Engine::Transform* parent);
};
