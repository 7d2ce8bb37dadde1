/*
 * Connects the popup's model, its view and the money box. Visibility changes in the model drive
 * the view, and the view's three callbacks come back as a hide, OnBuy and OnCoinAd. A purchase is
 * reported through the model, then charged, and is not saved here; an ad reward ends in
 * GrantAdReward, which does save. Dispose cancels the token that a pending ad callback checks.
 */
#include "game/battle_menus/LevelUpMenuBuyPresenter.h"

#include <limits>

#include "engine/reactive/AddTo.h"
#include "game/app/ApplicationManager.h"
#include "game/app/BattleSaveData.h"
#include "game/app/CommonSaveData.h"
#include "game/app/SaveDataService.h"
#include "game/battle_menus/IMoneyBox.h"
#include "game/battle_menus/LevelUpMenuBuyModel.h"
#include "game/battle_menus/LevelUpMenuBuyView.h"
#include "game/battle_menus/LevelUpMenuPresenter.h"
#include "game/battle_menus/PlayerGrowthModel.h"
#include "game/battle_shared/BattlePlayTimeCounter.h"
#include "game/master/MasterManager.h"
#include "game/services/AdsManager.h"
#include "game/services/PlayTimeCounter.h"

LevelUpMenuBuyPresenter::LevelUpMenuBuyPresenter(
    Engine::Ref<LevelUpMenuBuyView> view, std::shared_ptr<LevelUpMenuBuyModel> model, std::shared_ptr<IMoneyBox> money,
    std::shared_ptr<SaveDataService> saveDataService, std::shared_ptr<PlayTimeCounter> playTime,
    std::shared_ptr<BattlePlayTimeCounter> battlePlayTime, std::shared_ptr<PlayerGrowthModel> growth)
    : _view(std::move(view)),
      _model(std::move(model)),
      _money(std::move(money)),
      _saveDataService(std::move(saveDataService)),
      _playTime(std::move(playTime)),
      _battlePlayTime(std::move(battlePlayTime)),
      _growth(std::move(growth)) {
    LevelUpMenuBuyView* v = _view.Get();
    if (!v || !_model || !_money) return;
    v->Setup([model = _model] { model->Hide(); }, [this] { OnBuy(); }, [this] { OnCoinAd(); });
    // Skip(1) drops the value delivered on subscribing, so the view reacts only to later changes;
    // it hides itself in its own Start.
    Engine::AddTo(_model->Visibility().Skip(1).Subscribe([this](const LevelUpMenuBuyVisibility& visibility) {
        LevelUpMenuBuyView* view = _view.Get();
        if (!view) return;
        if (visibility == LevelUpMenuBuyVisibility::Show)
            view->Show(_model->Level(), _model->Title(), _model->Explanation(), _model->IconLabel(), _model->Before(),
                       _model->After(), _model->Price(), _money->GetValue() >= _model->Price());
        else
            view->SetVisible(false);
    }),
                  v);
    // The reward depends on the running total, whereas the buy button depends on the money held
    // now.
    Engine::AddTo(_money->TotalProperty().Subscribe([this](const int& total) {
        _adRewardAmount = RewardAmount(total);
        if (LevelUpMenuBuyView* view = _view.Get()) view->SetAdButtonMoney(_adRewardAmount);
    }),
                  v);
}

// Each matching row overwrites the one before, so the rows must be in rising order of TotalMoney.
// With rows 0/10, 100/30 and 500/80, a total of 250 gives 30. Without a master table the result is
// 0.
int LevelUpMenuBuyPresenter::RewardAmount(int totalMoney) {
    const ApplicationManager* app = ApplicationManager::Instance();
    const MasterManager* masters = app ? app->MasterManager() : nullptr;
    const auto& table = masters ? masters->BattleRewardMoneyMaster() : nullptr;
    int amount = 0;
    if (table)
        for (const auto& row : table->Rows)
            if (row.TotalMoney <= totalMoney) amount = row.RewardMoney;
    return amount;
}

void LevelUpMenuBuyPresenter::OnBuy() {
    if (_disposed) return;
    // The masked button takes no touch, and the money is checked again: a level is never bought on credit.
    const int price = _model->Price();
    // A negative price has to stop here, since Add(-price) would then pay money out; a price of 0
    // passes.
    if (price < 0 || _money->GetValue() < price) return;
    // The price was copied above, so the sum charged is the one checked even if a Bought
    // subscriber changes the offer.
    _model->Buy();
    _money->Add(-price, true);
}

void LevelUpMenuBuyPresenter::OnCoinAd() {
    if (_disposed) return;
    AdsManager* ads = ApplicationManager::AdsManager();
    if (!ads) return;
    const auto battle = _saveDataService ? _saveDataService->GetBattleSaveData() : nullptr;
    std::weak_ptr<IMoneyBox> alive = _money;
    ads->ShowRewardedAd(RewardedAdPlacement::PlayerStatusAddCoin, _playTime ? _playTime->Seconds : 0,
                        _battlePlayTime ? _battlePlayTime->Seconds() : 0, battle ? battle->BattleSpeedIndex() : 0,
                        [this, alive, token = _cts.Token()] {
                            // The ad may end after the popup's scope is gone. The token is tested
                            // before any member is touched, and the weak pointer lets the callback
                            // check the money box without keeping it alive.
                            if (!token.IsCancellationRequested() && !alive.expired()) GrantAdReward();
                        });
}

void LevelUpMenuBuyPresenter::GrantAdReward() {
    if (_disposed) return;
    const int value = _money->GetValue();
    // Holding 2147483600, the room is 47, so a reward of 100 adds only 47. For a negative value
    // the subtraction itself would overflow, and the whole reward fits anyway.
    const int room = value >= 0 ? std::numeric_limits<int>::max() - value : _adRewardAmount;
    _money->Add(_adRewardAmount < room ? _adRewardAmount : room, true);
    // The money is saved with the levels it has paid for in this menu.
    if (_saveDataService && _growth)
        LevelUpMenuPresenter::SaveLevelsAndMoney(*_saveDataService, *_growth, _money->GetValue());
    // The offer may still be open, and the new money may now cover it; its texts need no refresh.
    if (LevelUpMenuBuyView* view = _view.Get()) view->SetBuyable(_money->GetValue() >= _model->Price());
}

void LevelUpMenuBuyPresenter::Dispose() {
    if (_disposed) return;
    _disposed = true;
    // Cancelled before the source is disposed, so that a late ad callback sees the cancellation.
    _cts.Cancel();
    _cts.Dispose();
    if (_model) _model->Dispose();
}
