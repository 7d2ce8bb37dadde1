/*
 * Wires the speed-up offer's scope: the view is a ready component handed in by reference, while
 * the container makes the ad helper and the presenter.
 */
#include "game/battle_menus/BattleSpeedPopupLifetimeScope.h"

#include "game/app/SaveDataService.h"
#include "game/battle_menus/BattleSpeedModel.h"
#include "game/battle_menus/BattleSpeedPopupPresenter.h"
#include "game/battle_shared/BattlePlayTimeCounter.h"
#include "game/battle_shared/RewardedOfferAd.h"
#include "game/services/PlayTimeCounter.h"

void BattleSpeedPopupLifetimeScope::Configure(Engine::ContainerBuilder& builder) {
    builder.RegisterComponent(_battleSpeedPopupView.Get());
    builder.Register<RewardedOfferAd>(Engine::Lifetime::Singleton);
    // AsSelf also registers the presenter under its own type, so whoever resolves it can call
    // Show.
    builder.RegisterEntryPoint<BattleSpeedPopupPresenter>().AsSelf();
}
