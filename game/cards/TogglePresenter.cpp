/*
 * Joins the switch's view to the shared model: a click toggles the model, and the value the model
 * reports goes back to the view.
 */
#include "game/cards/TogglePresenter.h"

#include "engine/reactive/AddTo.h"
#include "engine/ui/UiEventStream.h"
#include "game/cards/ToggleModel.h"
#include "game/cards/ToggleView.h"

TogglePresenter::TogglePresenter(Engine::Ref<ToggleView> view, std::shared_ptr<ToggleModel> model)
    : _view(std::move(view)), _model(std::move(model)) {
    ToggleView* v = _view.Get();
    if (!v || !_model) return;
    std::weak_ptr<ToggleModel> weak = _model;
    Engine::AddTo(Engine::UiEventStream<Engine::Unit>(v, &ToggleView::onClick).Subscribe([weak](const Engine::Unit&) {
        if (auto model = weak.lock()) model->Toggle();
    }),
                  v);
    Engine::Ref<ToggleView> ref = _view;
    // Both subscriptions are tied to the view's life, not to this presenter, whose Dispose does
    // nothing.
    Engine::AddTo(_model->IsOnProperty().Subscribe([ref](const bool& on) {
        if (ToggleView* alive = ref.Get()) alive->SwitchToggle(on);
    }),
                  v);
}
