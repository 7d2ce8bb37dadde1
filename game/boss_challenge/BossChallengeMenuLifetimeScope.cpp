/*
 * Puts the window's view and the presenter that drives it into the child scope.
 */
#include "game/boss_challenge/BossChallengeMenuLifetimeScope.h"

#include "game/app/BossChallengeKeyModel.h"
#include "game/app/SaveDataService.h"
#include "game/battle_menus/PlayerGrowthModel.h"
#include "game/battle_shared/BattlePlayTimeCounter.h"
#include "game/boss_challenge/BossChallengeMenuModel.h"
#include "game/boss_challenge/BossChallengeMenuPresenter.h"
#include "game/services/PlayTimeCounter.h"

void BossChallengeMenuLifetimeScope::Configure(Engine::ContainerBuilder& builder) {
    // Without a set view nothing is registered here, while the presenter below still is.
    if (BossChallengeMenuView* view = _bossChallengeMenuView.Get()) builder.RegisterComponent(view);
    builder.RegisterEntryPoint<BossChallengeMenuPresenter>().AsSelf();
}
