#include "game/battle_menus/BattleSpeedPopupPresenter.h"

#include "engine/reactive/AddTo.h"
#include "game/battle_menus/BattleSpeedModel.h"
#include "game/battle_menus/BattleSpeedPopupView.h"
#include "game/battle_shared/GameClocks.h"
#include "game/battle_shared/RewardedOfferAd.h"

BattleSpeedPopupPresenter::BattleSpeedPopupPresenter(Engine::Ref<BattleSpeedPopupView> view,
                                                     std::shared_ptr<BattleSpeedPopupModel> model,
                                                     std::shared_ptr<RewardedOfferAd> ad,
                                                     std::shared_ptr<BattleSpeedModel> battleSpeedModel)
    : _view(std::move(view)),
      _model(std::move(model)),
      _ad(std::move(ad)),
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
    if (_disposed || !_ad) return;
    _ad->Show(RewardedAdPlacement::BattleSpeedUp, [this] { Close(BattleSpeedPopupResult::Revived); });
}

void BattleSpeedPopupPresenter::Close(BattleSpeedPopupResult result) {
    if (!_disposed && _model) _model->Close(result);
}

void BattleSpeedPopupPresenter::Dispose() {
    if (_disposed) return;
    _disposed = true;
    if (_ad) _ad->Cancel();
    _disposables.Dispose();
    if (_model) _model->Visibility.Dispose();
}
