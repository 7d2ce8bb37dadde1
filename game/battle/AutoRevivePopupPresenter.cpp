#include "game/battle/AutoRevivePopupPresenter.h"

#include "engine/core/Log.h"
#include "engine/reactive/AddTo.h"
#include "game/battle/AutoRevivePopupView.h"
#include "game/battle_shared/RewardedOfferAd.h"

AutoRevivePopupPresenter::AutoRevivePopupPresenter(Engine::Ref<AutoRevivePopupView> view,
                                                   std::shared_ptr<AutoRevivePopupModel> model,
                                                   std::shared_ptr<RewardedOfferAd> ad,
                                                   std::shared_ptr<PlayerModel> playerModel)
    : _view(std::move(view)), _model(std::move(model)), _ad(std::move(ad)), _playerModel(std::move(playerModel)) {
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
    if (_disposed || !_ad) return;
    _ad->Show(RewardedAdPlacement::AutoRevive, [this] { Answer(AutoReviveResult::Revived); });
}

void AutoRevivePopupPresenter::Answer(AutoReviveResult result) {
    if (!_disposed && _model) _model->Answer(result);
}

void AutoRevivePopupPresenter::Dispose() {
    if (_disposed) return;
    _disposed = true;
    if (_ad) _ad->Cancel();
    if (_model) _model->Visibility.Dispose();
}
