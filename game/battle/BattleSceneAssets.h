#pragma once

namespace Engine {
class AssetCatalog;
class Scene;
}  // namespace Engine

// The battle scene and everything it is built from: the battle screen, the cards, the combat, the menus and the
// boss challenge's widgets.
class BattleSceneAssets {
public:
    static constexpr const char* BattleScene = "Battle";

    static void Register(Engine::AssetCatalog& catalog);
    static void BuildBattleScene(Engine::Scene& scene);
};
