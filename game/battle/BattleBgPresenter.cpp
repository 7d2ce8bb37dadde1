/*
 * Carries a scroll once round between model and view: Scrolling in the model starts the view's
 * scroll, and the view's end callback sets the model back to Stopped, ready for the next request.
 * Background ids go one way, from model to view.
 */
#include "game/battle/BattleBgPresenter.h"

#include "engine/reactive/AddTo.h"

BattleBgPresenter::BattleBgPresenter(Engine::Ref<BattleBgView> view, std::shared_ptr<BattleBgModel> model)
    : _view(std::move(view)), _model(std::move(model)) {
    BattleBgView* view_ = _view.Get();
    if (!view_ || !_model) return;
    // Both subscriptions are tied to the view's lifetime and end with it.
    Engine::AddTo(_model->ScrollStateChanged().Subscribe(
                      [this](const BattleBgScrollState& state) { OnScrollStateChanged(state); }),
                  view_);
    Engine::Ref<BattleBgView> weakView = _view;
    Engine::AddTo(_model->BackgroundChanged().Subscribe([weakView](const int& bgId) {
        if (BattleBgView* v = weakView.Get()) v->ChangeBg(bgId);
    }),
                  view_);
    view_->Setup([this] { OnScrollFinished(); });
}

BattleBgPresenter::~BattleBgPresenter() {
    Dispose();
}

void BattleBgPresenter::OnScrollStateChanged(BattleBgScrollState state) {
    // Stopped also arrives here, on subscription and after each scroll, and needs no action.
    if (state != BattleBgScrollState::Scrolling) return;
    if (BattleBgView* view = _view.Get()) view->StartScroll();
}

void BattleBgPresenter::OnScrollFinished() {
    if (_model) _model->SetScrollState(BattleBgScrollState::Stopped);
}

void BattleBgPresenter::Dispose() {
    // The destructor calls Dispose again, so a second call must do nothing.
    if (_disposed) return;
    _disposed = true;
    _cancellation.Cancel();
    _cancellation.Dispose();
    // The view outlives a disposed presenter only while the scene closes: it must not call back into it.
    if (BattleBgView* view = _view.Get()) view->Setup(nullptr);
    if (_model) _model->Dispose();
}
