/*
 * Ties the revive popup to the shared rewarded offer logic by giving it the ad placement and the
 * two possible answers.
 */
#include "game/battle/AutoRevivePopupPresenter.h"

#include "engine/core/Log.h"

// Bind runs in the body, once the base holds its parts; if it fails, that is logged and the
// construction still completes.
AutoRevivePopupPresenter::AutoRevivePopupPresenter(Engine::Ref<AutoRevivePopupView> view,
                                                   std::shared_ptr<AutoRevivePopupModel> model,
                                                   std::shared_ptr<RewardedOfferAd> ad,
                                                   std::shared_ptr<PlayerModel> playerModel)
    : RewardedOfferPresenter(std::move(view), std::move(model), std::move(ad),
                             {RewardedAdPlacement::AutoRevive, AutoReviveResult::Revived, AutoReviveResult::NoThanks}),
      _playerModel(std::move(playerModel)) {
    // The current visibility comes at once: the popup starts hidden.
    if (!Bind()) Engine::Log::Error("The revive popup is missing its view or its model");
}
