/*
 * Registers the boss challenge scene and builds it from the battle scene's parts. Register also
 * gives the battle scene its boss parts, so both scenes share BuildOnScreen for the HUD button,
 * gauge and banners. Building goes from scope to canvas to widgets to popups, and the scope
 * receives its references along the way.
 */
#include "game/boss_challenge/BossChallengeSceneAssets.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "game/battle/AutoRevivePopupAssets.h"
#include "game/battle/BattleSceneAssets.h"
#include "game/battle/MainCanvas.h"
#include "game/battle_menus/BattleMenusAssets.h"
#include "game/battle_menus/BattleSpeedView.h"
#include "game/boss_challenge/BossChallengeAssets.h"
#include "game/boss_challenge/BossChallengeLifetimeScope.h"
#include "game/boss_challenge/BossChallengeParts.h"
#include "game/cards/CardListAssets.h"

namespace {

constexpr const char* kSceneLabel = "Boss challenge scene";

}  // namespace

void BossChallengeSceneAssets::Register(Engine::AssetCatalog& catalog) {
    BossChallengeAssets::Register(catalog);
    // The name is the constant that the menu's presenter passes to LoadScene, so the two cannot
    // drift apart.
    catalog.AddScene(BossChallengeScene, BuildBossChallengeScene);
    // The battle scene that the challenge returns to holds the challenge's menu and banners.
    BossChallengeParts::InstallIntoBattle();
    // The first function puts the boss parts on the canvas; the second creates the menu, which the
    // challenge scene itself does not build.
    BattleSceneAssets::SetBossParts({&BuildOnScreen, [](const char* sceneLabel) {
                                         BattleSceneAssets::InstantiateAll({BossChallengeAssets::BossChallengeMenuKey},
                                                                           sceneLabel);
                                     }});
}

void BossChallengeSceneAssets::BuildOnScreen(MainCanvas& canvas, const char* sceneLabel) {
    BossChallengeAssets::AttachHudButton(canvas);
    // Passing the canvas transform makes these widgets children of the battle screen.
    BattleSceneAssets::InstantiateAll({BossChallengeAssets::BossHpGaugeKey, BossChallengeAssets::BossWarningKey,
                                       BossChallengeAssets::BossDefeatedKey},
                                      sceneLabel, canvas.GetTransform());
}

void BossChallengeSceneAssets::BuildBossChallengeScene(Engine::Scene&) {
    // First among the scene's roots: the child scopes of the popups and widgets find it as their parent.
    auto* scope = Engine::GameObject::Create(ScopeObjectName)->AddComponent<BossChallengeLifetimeScope>();
    MainCanvas* canvas = BattleSceneAssets::BuildScreen(kSceneLabel);
    // Without a canvas the scene keeps only its scope object, as everything below needs the
    // screen.
    if (!canvas) return;
    scope->_mainCanvas = canvas;
    // One fight has no waves to gauge: only the speed toggle joins the screen.
    if (Engine::RectTransform* slot = canvas->BattleSpeedSlot())
        scope->_battleSpeedView = BattleMenusAssets::BuildBattleSpeedView(slot);

    // Placed before the popups are built, as the boss parts belong under them.
    BuildOnScreen(*canvas, kSceneLabel);
    Engine::Transform* layer = BattleSceneAssets::PopupLayer(*canvas);
    BattleMenusAssets::BuildBattleSpeedPopup(layer);
    BattleMenusAssets::BuildGameOver(layer);
    AutoRevivePopupAssets::Build(layer);
    // No parent is passed here, unlike for the widgets in BuildOnScreen.
    BattleSceneAssets::InstantiateAll({CardListAssets::ReadCardListKey}, kSceneLabel);
}
