/*
 * Sets up the container of the revive popup: its view, one rewarded ad shared within the scope,
 * and the presenter as entry point.
 */
#include "game/battle/AutoRevivePopupLifetimeScope.h"

#include "game/app/SaveDataService.h"
#include "game/battle/AutoRevivePopupPresenter.h"
#include "game/battle_shared/BattlePlayTimeCounter.h"
#include "game/battle_shared/RewardedOfferAd.h"
#include "game/combat/PlayerModel.h"
#include "game/services/PlayTimeCounter.h"

void AutoRevivePopupLifetimeScope::Configure(Engine::ContainerBuilder& builder) {
    // The reference must already be filled here, which AutoRevivePopupAssets::Build does.
    builder.RegisterComponent(_autoRevivePopupView.Get());
    builder.Register<RewardedOfferAd>(Engine::Lifetime::Singleton);
    builder.RegisterEntryPoint<AutoRevivePopupPresenter>().AsSelf();
}
