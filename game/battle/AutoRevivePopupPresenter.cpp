#include "game/battle/AutoRevivePopupPresenter.h"

#include "engine/core/Log.h"
#include "engine/reactive/AddTo.h"
#include "game/app/ApplicationManager.h"
#include "game/app/BattleSaveData.h"
#include "game/app/SaveDataService.h"
#include "game/battle/AutoRevivePopupView.h"
#include "game/battle/BattlePlayTimeCounter.h"
#include "game/services/AdsManager.h"
#include "game/services/PlayTimeCounter.h"

AutoRevivePopupPresenter::AutoRevivePopupPresenter(Engine::Ref<AutoRevivePopupView> view,
                                                   std::shared_ptr<AutoRevivePopupModel> model,
                                                   std::shared_ptr<SaveDataService> saveDataService,
                                                   std::shared_ptr<PlayTimeCounter> playTimeCounter,
                                                   std::shared_ptr<BattlePlayTimeCounter> battlePlayTimeCounter,
                                                   std::shared_ptr<PlayerModel> playerModel)
    : _view(std::move(view)),
      _model(std::move(model)),
      _saveDataService(std::move(saveDataService)),
      _playTimeCounter(std::move(playTimeCounter)),
      _battlePlayTimeCounter(std::move(battlePlayTimeCounter)),
      _playerModel(std::move(playerModel)) {
    AutoRevivePopupView* v = _view.Get();
    if (!v || !_model) {
        Engine::Log::Error("The revive popup is missing its view or its model");
        return;
    }
    // The current value comes at once: the popup starts hidden.
    Engine::AddTo(_model->Visibility.Subscribe(
                      [this](const AutoRevivePopupVisibility& visibility) { OnVisibilityChanged(visibility); }),
                  v);
    Engine::AddTo(v->OnAdButtonClicked().Subscribe([this](const Engine::Unit&) { OnAdButtonClicked(); }), v);
    Engine::AddTo(
        v->OnCloseButtonClicked().Subscribe([this](const Engine::Unit&) { Answer(AutoReviveResult::NoThanks); }), v);
}

AutoRevivePopupPresenter::~AutoRevivePopupPresenter() {
    Dispose();
}

void AutoRevivePopupPresenter::OnVisibilityChanged(AutoRevivePopupVisibility visibility) {
    AutoRevivePopupView* view = _view.Get();
    if (!view) return;
    if (visibility == AutoRevivePopupVisibility::Show)
        view->Show();
    else
        view->Hide();
}

void AutoRevivePopupPresenter::OnAdButtonClicked() {
    if (_disposed) return;
    AdsManager* ads = ApplicationManager::AdsManager();
    if (!ads) return;
    const auto battle = _saveDataService ? _saveDataService->GetBattleSaveData() : nullptr;
    // Without a ready ad nothing happens and the offer stays open; another tap tries again.
    ads->ShowRewardedAd(RewardedAdPlacement::AutoRevive, _playTimeCounter ? _playTimeCounter->Seconds : 0,
                        _battlePlayTimeCounter ? _battlePlayTimeCounter->Seconds() : 0,
                        battle ? battle->BattleSpeedIndex() : 0, [this, alive = _cancellationTokenSource.Token()] {
                            if (!alive.IsCancellationRequested()) Answer(AutoReviveResult::Revived);
                        });
}

void AutoRevivePopupPresenter::Answer(AutoReviveResult result) {
    if (!_disposed && _model) _model->Answer(result);
}

void AutoRevivePopupPresenter::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _cancellationTokenSource.Cancel();
    _cancellationTokenSource.Dispose();
    if (_model) _model->Visibility.Dispose();
}
