/*
 * Joins one tab's view to its model inside the constructor: taps travel from the view to the
 * model, and the model's selected state travels back as the view's tint. Dispose then ends the
 * model's streams.
 */
#include "game/cards/CardBookTabPresenter.h"

#include "engine/reactive/AddTo.h"
#include "game/cards/CardBookTabInitParam.h"
#include "game/cards/CardBookTabModel.h"
#include "game/cards/CardBookTabView.h"

CardBookTabPresenter::CardBookTabPresenter(Engine::Ref<CardBookTabView> view, std::shared_ptr<CardBookTabModel> model,
                                           std::shared_ptr<CardBookTabInitParam> param)
    : _view(std::move(view)), _model(std::move(model)), _param(std::move(param)) {
    CardBookTabView* v = _view.Get();
    if (!v || !_model || !_param) return;
    // The view stores the callback, so it holds the model weakly and a late tap does nothing.
    std::weak_ptr<CardBookTabModel> tab = _model;
    v->Setup(_param->Parent.Get(), _param->IconLabel, [tab] {
        if (auto alive = tab.lock()) alive->NotifyClicked();
    });
    Engine::Ref<CardBookTabView> ref = _view;
    Engine::AddTo(_model->Selected.Subscribe([ref](const bool& selected) {
        if (CardBookTabView* alive = ref.Get()) alive->SetFocus(selected);
    }),
                  v);
}

void CardBookTabPresenter::Dispose() {
    // The destructor calls Dispose again, so a repeated call must return here.
    if (_disposed) return;
    _disposed = true;
    _cts.Cancel();
    _cts.Dispose();
    if (_model) _model->Dispose();
}
