/*
 * Builds a deck card's cell as soon as the presenter is constructed: the face starts loading, the
 * cell is parented and scaled, and the model's index and detail switch are bound to it. The face
 * may arrive later than the bindings, so the switch is read again from the model at that point.
 * Disposing cancels a pending load and ends the model.
 */
#include "game/cards/ReadCardPresenter.h"

#include "engine/reactive/AddTo.h"
#include "game/cards/CardViewInitParam.h"
#include "game/cards/CardViewModel.h"
#include "game/cards/ICardViewFactory.h"
#include "game/cards/ReadCardInitParam.h"
#include "game/cards/ReadCardModel.h"
#include "game/cards/ReadCardView.h"

ReadCardPresenter::ReadCardPresenter(Engine::Ref<ReadCardView> view, std::shared_ptr<ReadCardModel> model,
                                     std::shared_ptr<ReadCardInitParam> param,
                                     std::shared_ptr<ICardViewFactory> cardViewFactory)
    : _view(std::move(view)),
      _model(std::move(model)),
      _param(std::move(param)),
      _cardViewFactory(std::move(cardViewFactory)) {
    ReadCardView* v = _view.Get();
    if (!v || !_model || !_param) return;
    CreateCardViewAsync().Forget();
    v->SetParent(_param->Parent.Get(), false);
    v->Setup(_param->Scale);
    Engine::Ref<ReadCardView> ref = _view;
    // Captures the view reference instead of the presenter and looks it up at each change, so a
    // destroyed cell is skipped.
    Engine::AddTo(_model->Index.Subscribe([ref](const int& index) {
        if (ReadCardView* alive = ref.Get()) alive->GetTransform()->SetSiblingIndex(index);
    }),
                  v);
    Engine::AddTo(_model->IsDetailButtonVisible.Subscribe([this](const bool& visible) {
        if (_cardViewModel) _cardViewModel->SetDetailButtonVisible(visible);
    }),
                  v);
}

ReadCardPresenter::~ReadCardPresenter() {
    Dispose();
}

Engine::Task<void> ReadCardPresenter::CreateCardViewAsync() {
    const Engine::CancellationToken ct = _cts.Token();
    ReadCardView* view = _view.Get();
    if (!_cardViewFactory || !view || !_param->Card) co_return;
    Engine::Task<std::shared_ptr<CardViewModel>> create =
        _cardViewFactory->CreateAsync(CardViewInitParam(_param->Card, view->CardRootTransform(), 0, true), ct);
    std::shared_ptr<CardViewModel> face = co_await create;
    // Dispose, which the destructor also runs, cancels this token; a cancelled load returns here
    // on its locals alone, without touching the presenter's members.
    if (ct.IsCancellationRequested() || !face) co_return;
    _cardViewModel = std::move(face);
    // A face that comes after the list has applied the switch still shows it.
    _cardViewModel->SetDetailButtonVisible(_model->IsDetailButtonVisible.Value());
}

void ReadCardPresenter::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _cts.Cancel();
    _cts.Dispose();
    if (_model) _model->Dispose();
}
