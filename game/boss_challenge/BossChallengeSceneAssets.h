#pragma once

#include "game/boss_challenge/BossChallengeMenuPresenter.h"

namespace Engine {
class AssetCatalog;
class Scene;
}  // namespace Engine

class MainCanvas;

// The boss challenge scene: the battle screen without the wave gauge and the level-up button, the speed-up,
// game-over and revive popups, the deck list, the boss HP gauge and the two banners. It stands on the battle
// scene's templates (BattleSceneAssets registers them, first); Register adds the challenge's own templates, this
// scene, and the challenge's parts of the battle scene (its HUD button, widgets, menu and their scope entries).
struct BossChallengeSceneAssets {
    // The name the boss challenge menu loads.
    static constexpr const char* BossChallengeScene = BossChallengeMenuPresenter::kBossChallengeSceneName;
    static constexpr const char* ScopeObjectName = "BossChallengeLifetimeScope";

    static void Register(Engine::AssetCatalog& catalog);
    static void BuildBossChallengeScene(Engine::Scene& scene);
    // The challenge's HUD button and its boss gauge and banners, on the battle screen under its popups.
    static void BuildOnScreen(MainCanvas& canvas, const char* sceneLabel);
};
