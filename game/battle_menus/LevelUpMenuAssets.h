#pragma once

namespace Engine {
class AssetCatalog;
class GameObject;
}  // namespace Engine

class IMainCanvasHud;

// The level-up screens' object templates: the menu with its buy popup (one overlay canvas, with the menu's
// scope), and one row of the menu. Laid out on the 1080 x 1920 portrait canvas; popups are 960 wide over a 60%
// dim, with the title on a darker band and buttons of 380 x 130.
struct LevelUpMenuAssets {
    static constexpr const char* LevelUpMenuKey = "UI/LevelUpMenu";
    static constexpr const char* LevelUpMenuItemKey = "UI/LevelUpMenuItem";
    // Above the battle screen and its HUD.
    static constexpr int kSortingOrder = 20;

    static void Register(Engine::AssetCatalog& catalog);

    static Engine::GameObject* BuildLevelUpMenu();
    static Engine::GameObject* BuildLevelUpMenuItem();
    // Turns the main canvas's level-up button into the level-up button view, with its notice mark and scope.
    static void AttachHudButton(IMainCanvasHud& canvas);
};
