#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "game/battle/AutoRevivePopupModel.h"
#include "game/battle/AutoRevivePopupView.h"
#include "game/battle_shared/RewardedOfferPresenter.h"

class PlayerModel;

// The revive offer: claiming shows the rewarded ad and answers Revived once the reward is granted (without a ready
// ad the offer stays open), declining answers NoThanks.
class AutoRevivePopupPresenter final : public RewardedOfferPresenter<AutoRevivePopupView, AutoRevivePopupModel,
                                                                     AutoRevivePopupVisibility, AutoReviveResult> {
public:
    using Dependencies =
        Engine::Deps<Engine::Ref<AutoRevivePopupView>, AutoRevivePopupModel, RewardedOfferAd, PlayerModel>;
    AutoRevivePopupPresenter(Engine::Ref<AutoRevivePopupView> view, std::shared_ptr<AutoRevivePopupModel> model,
                             std::shared_ptr<RewardedOfferAd> ad, std::shared_ptr<PlayerModel> playerModel);

private:
    void Answer(AutoRevivePopupModel& model, AutoReviveResult result) override { model.Answer(result); }

    std::shared_ptr<PlayerModel> _playerModel;
};
