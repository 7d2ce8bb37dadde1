#include "game/battle_menus/BattleSpeedPopupPresenter.h"

#include "engine/reactive/AddTo.h"
#include "game/app/ApplicationManager.h"
#include "game/app/BattleSaveData.h"
#include "game/app/SaveDataService.h"
#include "game/battle/BattlePlayTimeCounter.h"
#include "game/battle/GameClocks.h"
#include "game/battle_menus/BattleSpeedModel.h"
#include "game/battle_menus/BattleSpeedPopupView.h"
#include "game/services/AdsManager.h"
#include "game/services/PlayTimeCounter.h"

BattleSpeedPopupPresenter::BattleSpeedPopupPresenter(Engine::Ref<BattleSpeedPopupView> view,
                                                     std::shared_ptr<BattleSpeedPopupModel> model,
                                                     std::shared_ptr<SaveDataService> saveDataService,
                                                     std::shared_ptr<PlayTimeCounter> playTimeCounter,
                                                     std::shared_ptr<BattlePlayTimeCounter> battlePlayTimeCounter,
                                                     std::shared_ptr<BattleSpeedModel> battleSpeedModel)
    : _view(std::move(view)),
      _model(std::move(model)),
      _saveDataService(std::move(saveDataService)),
      _playTimeCounter(std::move(playTimeCounter)),
      _battlePlayTimeCounter(std::move(battlePlayTimeCounter)),
      _battleSpeedModel(std::move(battleSpeedModel)) {
    BattleSpeedPopupView* v = _view.Get();
    if (!v || !_model) return;
    _disposables.Add(Engine::AddTo(
        _model->Visibility.Subscribe([this](const BattleSpeedPopupVisibility& vis) { OnVisibilityChanged(vis); }), v));
    _disposables.Add(Engine::AddTo(v->OnAdButtonClicked().Subscribe([this](const auto&) { OnClaim(); }), v));
    _disposables.Add(Engine::AddTo(
        v->OnCloseButtonClicked().Subscribe([this](const auto&) { Close(BattleSpeedPopupResult::NoThanks); }), v));
}

BattleSpeedPopupPresenter::~BattleSpeedPopupPresenter() {
    Dispose();
}

void BattleSpeedPopupPresenter::Show() {
    if (!_disposed && _model) _model->Show();
}

void BattleSpeedPopupPresenter::OnVisibilityChanged(BattleSpeedPopupVisibility visibility) {
    // One pause request per showing; releasing a clock that holds none leaves it running.
    const bool shown = visibility == BattleSpeedPopupVisibility::Show;
    GameClocks::CombatClock().SetPaused(shown);
    GameClocks::CardClock().SetPaused(shown);
    BattleSpeedPopupView* view = _view.Get();
    if (!view) return;
    if (shown)
        view->Show();
    else
        view->Hide();
}

void BattleSpeedPopupPresenter::OnClaim() {
    if (_disposed) return;
    AdsManager* ads = ApplicationManager::AdsManager();
    if (!ads) return;
    const auto battle = _saveDataService ? _saveDataService->GetBattleSaveData() : nullptr;
    // Without a ready ad nothing happens and the offer stays open.
    ads->ShowRewardedAd(RewardedAdPlacement::BattleSpeedUp, _playTimeCounter ? _playTimeCounter->Seconds : 0,
                        _battlePlayTimeCounter ? _battlePlayTimeCounter->Seconds() : 0,
                        battle ? battle->BattleSpeedIndex() : 0, [this, alive = _cancellationTokenSource.Token()] {
                            if (!alive.IsCancellationRequested()) Close(BattleSpeedPopupResult::Revived);
                        });
}

void BattleSpeedPopupPresenter::Close(BattleSpeedPopupResult result) {
    if (!_disposed && _model) _model->Close(result);
}

void BattleSpeedPopupPresenter::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _cancellationTokenSource.Cancel();
    _cancellationTokenSource.Dispose();
    _disposables.Dispose();
    if (_model) _model->Visibility.Dispose();
}
