#pragma once

#include <memory>

#include "engine/async/CancellationTokenSource.h"
#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/reactive/Disposable.h"

class BattlePlayTimeCounter;
class IMoneyBox;
class LevelUpMenuBuyModel;
class LevelUpMenuBuyView;
class PlayTimeCounter;
class PlayerGrowthModel;
class SaveDataService;

// The buy popup: shows the offered level, spends its price on the buy button (only while the money covers
// it) and adds money for a rewarded ad. A bought level is saved when the level-up menu closes; ad money at once,
// with the levels bought so far, so that the saved money never goes without the levels it paid for.
class LevelUpMenuBuyPresenter : public Engine::IDisposable {
public:
    using Dependencies = Engine::Deps<Engine::Ref<LevelUpMenuBuyView>, LevelUpMenuBuyModel, IMoneyBox, SaveDataService,
                                      PlayTimeCounter, BattlePlayTimeCounter, PlayerGrowthModel>;
    LevelUpMenuBuyPresenter(Engine::Ref<LevelUpMenuBuyView> view, std::shared_ptr<LevelUpMenuBuyModel> model,
                            std::shared_ptr<IMoneyBox> money, std::shared_ptr<SaveDataService> saveDataService,
                            std::shared_ptr<PlayTimeCounter> playTime,
                            std::shared_ptr<BattlePlayTimeCounter> battlePlayTime,
                            std::shared_ptr<PlayerGrowthModel> growth);
    ~LevelUpMenuBuyPresenter() override { Dispose(); }
    LevelUpMenuBuyPresenter(const LevelUpMenuBuyPresenter&) = delete;
    LevelUpMenuBuyPresenter& operator=(const LevelUpMenuBuyPresenter&) = delete;

    // The ad money for a running total: the reward of the last row of the reward table whose threshold the
    // total reaches; 0 below every threshold.
    static int RewardAmount(int totalMoney);
    int AdRewardAmount() const { return _adRewardAmount; }
    // What the ad's reward does: the money rises (never past the largest int), is saved, and the buy button
    // follows it.
    void GrantAdReward();

    void Dispose() override;

private:
    void OnBuy();
    void OnCoinAd();

    Engine::Ref<LevelUpMenuBuyView> _view;
    std::shared_ptr<LevelUpMenuBuyModel> _model;
    std::shared_ptr<IMoneyBox> _money;
    std::shared_ptr<SaveDataService> _saveDataService;
    std::shared_ptr<PlayTimeCounter> _playTime;
    std::shared_ptr<BattlePlayTimeCounter> _battlePlayTime;
    std::shared_ptr<PlayerGrowthModel> _growth;
    Engine::CancellationTokenSource _cts;
    int _adRewardAmount = 0;
    bool _disposed = false;
};
