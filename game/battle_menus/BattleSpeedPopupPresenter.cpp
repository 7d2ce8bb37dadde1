/*
 * Opens the speed-up offer and pauses the battle's clocks around it. The base class drives the
 * claim and decline flow and is told here which ad placement to use and which result stands for
 * each answer.
 */
#include "game/battle_menus/BattleSpeedPopupPresenter.h"

#include "game/battle_menus/BattleSpeedModel.h"
#include "game/battle_shared/GameClocks.h"

BattleSpeedPopupPresenter::BattleSpeedPopupPresenter(Engine::Ref<BattleSpeedPopupView> view,
                                                     std::shared_ptr<BattleSpeedPopupModel> model,
                                                     std::shared_ptr<RewardedOfferAd> ad,
                                                     std::shared_ptr<BattleSpeedModel> battleSpeedModel)
    : RewardedOfferPresenter(
          std::move(view), std::move(model), std::move(ad),
          {RewardedAdPlacement::BattleSpeedUp, BattleSpeedPopupResult::Revived, BattleSpeedPopupResult::NoThanks}),
      _battleSpeedModel(std::move(battleSpeedModel)) {
    // Bound here and not in the base constructor, where a virtual call would not reach this
    // class's OnShown and Answer.
    Bind();
}

void BattleSpeedPopupPresenter::Show() {
    // After disposal, or without a model, the request is dropped.
    if (!IsDisposed() && Model()) Model()->Show();
}

void BattleSpeedPopupPresenter::OnShown(bool shown) {
    // One pause request per showing; releasing a clock that holds none leaves it running.
    GameClocks::CombatClock().SetPaused(shown);
    GameClocks::CardClock().SetPaused(shown);
}
