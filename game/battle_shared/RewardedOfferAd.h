#pragma once

#include <functional>
#include <memory>

#include "engine/async/CancellationTokenSource.h"
#include "engine/di/Deps.h"
#include "game/services/AdsManager.h"

class BattlePlayTimeCounter;
class PlayTimeCounter;
class SaveDataService;

// The claim of a battle's rewarded offer (the revive, the speed-up): the rewarded ad with the play times and the
// battle speed, and the reward's answer unless the offer was dropped before it came.
class RewardedOfferAd {
public:
    using Dependencies = Engine::Deps<SaveDataService, PlayTimeCounter, BattlePlayTimeCounter>;
    RewardedOfferAd(std::shared_ptr<SaveDataService> saveDataService, std::shared_ptr<PlayTimeCounter> playTimeCounter,
                    std::shared_ptr<BattlePlayTimeCounter> battlePlayTimeCounter);
    RewardedOfferAd(const RewardedOfferAd&) = delete;
    RewardedOfferAd& operator=(const RewardedOfferAd&) = delete;

    // Without the ads or a ready ad nothing happens: the offer stays open and another tap tries again.
    void Show(RewardedAdPlacement placement, std::function<void()> onReward);
    // A reward that comes later is not answered.
    void Cancel();

private:
    std::shared_ptr<SaveDataService> _saveDataService;
    std::shared_ptr<PlayTimeCounter> _playTimeCounter;
    std::shared_ptr<BattlePlayTimeCounter> _battlePlayTimeCounter;
    Engine::CancellationTokenSource _cancellationTokenSource;
};
