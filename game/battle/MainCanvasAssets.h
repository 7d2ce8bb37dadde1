#pragma once

namespace Engine {
class AssetCatalog;
class GameObject;
class Transform;
}  // namespace Engine

class HpGaugeView;

// The battle screen's object templates: the main canvas with the battle camera, and the HP gauge that the
// player's and the enemies' templates carry. Laid out on the 1080 x 1920 portrait canvas in the screen's bands:
// HUD bar 0-170, battle field 170-1050, controls row 1050-1190, card lane 1190-1770, banner 1770-1920.
struct MainCanvasAssets {
    static constexpr const char* MainCanvasKey = "UI/MainCanvas";
    // The battle camera shows 10 world units of height: 1 world unit is 192 canvas units.
    static constexpr float kCameraOrthographicSize = 5.0f;
    static constexpr float kCanvasWidth = 1080.0f;
    static constexpr float kCanvasHeight = 1920.0f;
    // The popup layer sorts over the battle's canvas; menus on overlay canvases stay above both.
    static constexpr int kPopupSortingOrder = 50;

    static void Register(Engine::AssetCatalog& catalog);

    // The template: a root holding the battle camera and the main canvas (its MainCanvas component on the
    // canvas object), whose last child is the popup layer.
    static Engine::GameObject* BuildMainCanvas();
    // An HP gauge of `width` x `height` canvas units under `parent`: track, trailing damage bar, current bar,
    // HP number and a shield badge.
    static HpGaugeView* BuildHpGauge(Engine::Transform* parent, float width, float height, bool isPlayer);
};
