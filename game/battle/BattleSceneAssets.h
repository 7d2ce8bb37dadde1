#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace Engine {
class AssetCatalog;
class Scene;
class Transform;
}  // namespace Engine

class MainCanvas;

// The battle scene and everything it is built from: the battle screen, the cards, the combat and the menus. The
// boss challenge, a layer above, adds its widgets to the scene through BossParts and stands its own scene on the
// same screen.
class BattleSceneAssets {
public:
    static constexpr const char* BattleScene = "Battle";

    // What the boss challenge builds into the battle scene: its HUD button and widgets on the screen (after the
    // other menus' buttons), and its menu among the scene's menus.
    struct BossParts {
        void (*buildOnScreen)(MainCanvas& canvas, const char* sceneLabel) = nullptr;
        void (*buildMenu)(const char* sceneLabel) = nullptr;
    };
    static void SetBossParts(BossParts parts) { _bossParts = parts; }

    static void Register(Engine::AssetCatalog& catalog);
    static void BuildBattleScene(Engine::Scene& scene);

    // What every battle scene stands on, built into the scene being loaded: the event system, the combat layers
    // and the battle screen with its counter boxes. Null, with an error naming `sceneLabel`, when the screen
    // did not build.
    static MainCanvas* BuildScreen(const char* sceneLabel);
    // One instance of each template, into the scene being loaded (under `parent` when given); a missing one is
    // logged.
    static void InstantiateAll(std::initializer_list<const char*> keys, const char* sceneLabel,
                               Engine::Transform* parent = nullptr);
    // What a battle scene makes or shows only once play has begun: what its fights create, and what its menus
    // (opened during a fight too) build and show when first opened. The scenes load these with themselves.
    static std::vector<std::string> PlayTimeKeys();
    // Where the scene's popups go: the screen's popup layer.
    static Engine::Transform* PopupLayer(MainCanvas& canvas);

private:
    static BossParts _bossParts;
};
