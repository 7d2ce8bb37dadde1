#pragma once

namespace Engine {
class AssetCatalog;
class GameObject;
class RectTransform;
}  // namespace Engine

class BossChallengeButtonView;
class IMainCanvasHud;
struct ButtonViewStyle;

// The boss challenge's object templates for the battle scenes: the two banners, the boss HP gauge and the level
// menu, each an overlay canvas over the 1080 x 1920 battle screen carrying its own scope. The scenes place the
// banners and the gauge on the battle screen itself, under its popups; the menu stays an overlay. The HUD button is
// built into the main canvas.
struct BossChallengeAssets {
    static constexpr const char* BossWarningKey = "UI/BossWarning";
    static constexpr const char* BossDefeatedKey = "UI/BossDefeated";
    static constexpr const char* BossHpGaugeKey = "UI/BossHpGauge";
    static constexpr const char* BossChallengeMenuKey = "UI/BossChallengeMenu";

    // As overlays: above the battle screen; below the fade, the loading screen and the input mask.
    static constexpr int kGaugeSortingOrder = 10;
    static constexpr int kBannerSortingOrder = 20;
    static constexpr int kMenuSortingOrder = 100;

    static void Register(Engine::AssetCatalog& catalog);

    static Engine::GameObject* BuildBossWarning();
    static Engine::GameObject* BuildBossDefeated();
    static Engine::GameObject* BuildBossHpGauge();
    static Engine::GameObject* BuildBossChallengeMenu();
    // The HUD's boss challenge button on `rect`, with its badge and its scope.
    // Puts the challenge's button view, its key badge and the badge's scope on the HUD's boss challenge button.
    static void AttachHudButton(IMainCanvasHud& canvas);
};
