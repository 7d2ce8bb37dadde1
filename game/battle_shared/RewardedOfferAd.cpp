/*
 * Passes a rewarded ad request to the ads manager together with play times and battle speed. Show
 * wraps the caller's reward action in a check of the cancellation token, and Cancel makes that
 * check fail for an answer still on its way.
 */
#include "game/battle_shared/RewardedOfferAd.h"

#include <utility>

#include "game/app/BattleSaveData.h"
#include "game/app/SaveDataService.h"
#include "game/battle_shared/BattlePlayTimeCounter.h"
#include "game/services/ApplicationServices.h"
#include "game/services/PlayTimeCounter.h"

RewardedOfferAd::RewardedOfferAd(std::shared_ptr<SaveDataService> saveDataService,
                                 std::shared_ptr<PlayTimeCounter> playTimeCounter,
                                 std::shared_ptr<BattlePlayTimeCounter> battlePlayTimeCounter)
    : _saveDataService(std::move(saveDataService)),
      _playTimeCounter(std::move(playTimeCounter)),
      _battlePlayTimeCounter(std::move(battlePlayTimeCounter)) {}

void RewardedOfferAd::Show(RewardedAdPlacement placement, std::function<void()> onReward) {
    AdsManager* ads = ApplicationServices::Ads();
    if (!ads) return;
    const auto battle = _saveDataService ? _saveDataService->GetBattleSaveData() : nullptr;
    // A missing counter or missing save data is reported as 0 and does not stop the ad.
    ads->ShowRewardedAd(placement, _playTimeCounter ? _playTimeCounter->Seconds : 0,
                        _battlePlayTimeCounter ? _battlePlayTimeCounter->Seconds() : 0,
                        battle ? battle->BattleSpeedIndex() : 0,
                        [onReward = std::move(onReward), alive = _cancellationTokenSource.Token()] {
                            // The callback holds its own token and action, not this object, so it
                            // can still run after this object is gone.
                            if (!alive.IsCancellationRequested() && onReward) onReward();
                        });
}

void RewardedOfferAd::Cancel() {
    _cancellationTokenSource.Cancel();
    _cancellationTokenSource.Dispose();
}
