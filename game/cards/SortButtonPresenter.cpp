/*
 * Ties the sort button to its list's order in both directions: a click toggles the model, and the
 * model's order sets the button's face.
 */
#include "game/cards/SortButtonPresenter.h"

#include "engine/reactive/AddTo.h"
#include "game/cards/SortButtonView.h"
#include "game/cards/SortOrderModel.h"

SortButtonPresenter::SortButtonPresenter(Engine::Ref<SortButtonView> view, std::shared_ptr<SortOrderModel> model)
    : _view(std::move(view)), _model(std::move(model)) {
    SortButtonView* v = _view.Get();
    if (!v || !_model) return;
    // The view keeps the click handler, so the handler holds the model weakly; a click after the
    // model is gone does nothing.
    std::weak_ptr<SortOrderModel> weak = _model;
    v->Setup([weak] {
        if (auto model = weak.lock()) model->Toggle();
    });
    Engine::Ref<SortButtonView> ref = _view;
    Engine::AddTo(_model->OrderProperty().Subscribe([ref](const SortOrder& order) {
        if (SortButtonView* alive = ref.Get()) alive->SetSortType(order);
    }),
                  v);
}

SortButtonPresenter::~SortButtonPresenter() {
    Dispose();
}

void SortButtonPresenter::Dispose() {
    if (_disposed) return;
    _disposed = true;
    if (_model) _model->Dispose();
}
