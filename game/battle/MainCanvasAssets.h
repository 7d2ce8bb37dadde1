#pragma once

#include "game/battle_shared/BattleSharedAssets.h"

namespace Engine {
class AssetCatalog;
class GameObject;
}  // namespace Engine

// The battle screen's object template: the main canvas with the battle camera. Laid out on the 1080 x 1920 portrait
// canvas in the screen's bands: HUD bar 0-170, battle field 170-1050, controls row 1050-1190, card lane 1190-1770,
// banner 1770-1920.
struct MainCanvasAssets {
    static constexpr const char* MainCanvasKey = "UI/MainCanvas";
    // The battle camera shows 10 world units of height: 1 world unit is 192 canvas units.
    static constexpr float kCameraOrthographicSize = 5.0f;
    static constexpr float kCanvasWidth = BattleSharedAssets::kCanvasWidth;
    static constexpr float kCanvasHeight = BattleSharedAssets::kCanvasHeight;
    // The popup layer sorts over the battle's canvas; menus on overlay canvases stay above both.
    static constexpr int kPopupSortingOrder = 50;

    static void Register(Engine::AssetCatalog& catalog);

    // The template: a root holding the battle camera and the main canvas (its MainCanvas component on the
    // canvas object), whose last child is the popup layer.
    static Engine::GameObject* BuildMainCanvas();
};
