#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "game/battle_menus/BattleSpeedPopupModel.h"
#include "game/battle_menus/BattleSpeedPopupView.h"
#include "game/battle_shared/RewardedOfferPresenter.h"

class BattleSpeedModel;

// The speed-up offer: the battle's clocks stand still while it is open; claiming shows the rewarded ad and
// closes with Revived once the reward is granted, declining closes with NoThanks.
class BattleSpeedPopupPresenter final
    : public RewardedOfferPresenter<BattleSpeedPopupView, BattleSpeedPopupModel, BattleSpeedPopupVisibility,
                                    BattleSpeedPopupResult> {
public:
    using Dependencies =
        Engine::Deps<Engine::Ref<BattleSpeedPopupView>, BattleSpeedPopupModel, RewardedOfferAd, BattleSpeedModel>;
    BattleSpeedPopupPresenter(Engine::Ref<BattleSpeedPopupView> view, std::shared_ptr<BattleSpeedPopupModel> model,
                              std::shared_ptr<RewardedOfferAd> ad, std::shared_ptr<BattleSpeedModel> battleSpeedModel);

    void Show();

private:
    void OnShown(bool shown) override;
    void Answer(BattleSpeedPopupModel& model, BattleSpeedPopupResult result) override { model.Close(result); }

    std::shared_ptr<BattleSpeedModel> _battleSpeedModel;
};
