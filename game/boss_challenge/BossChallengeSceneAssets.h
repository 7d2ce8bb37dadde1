#pragma once

#include "game/boss_challenge/BossChallengeMenuPresenter.h"

namespace Engine {
class AssetCatalog;
class Scene;
}  // namespace Engine

// The boss challenge scene: the battle screen without the wave gauge and the level-up button, the speed-up,
// game-over and revive popups, the deck list, the boss HP gauge and the two banners. The templates it is built
// from are the battle scene's (BattleSceneAssets registers them, and this scene with them).
struct BossChallengeSceneAssets {
    // The name the boss challenge menu loads.
    static constexpr const char* BossChallengeScene = BossChallengeMenuPresenter::kBossChallengeSceneName;
    static constexpr const char* ScopeObjectName = "BossChallengeLifetimeScope";

    static void Register(Engine::AssetCatalog& catalog);
    static void BuildBossChallengeScene(Engine::Scene& scene);
};
