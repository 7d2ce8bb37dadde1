/*
 * Relays the card book's notice to the badge in two hops, both wired in the constructor: the
 * book's notice sets the button model's, and that one switches the badge. Both subscriptions end
 * with the view.
 */
#include "game/cards/CardBookButtonPresenter.h"

#include "engine/reactive/AddTo.h"
#include "game/cards/CardBookButtonModel.h"
#include "game/cards/CardBookButtonView.h"
#include "game/cards/CardBookModel.h"

CardBookButtonPresenter::CardBookButtonPresenter(Engine::Ref<CardBookButtonView> view,
                                                 std::shared_ptr<CardBookButtonModel> model,
                                                 std::shared_ptr<CardBookModel> cardBook)
    : _view(std::move(view)), _model(std::move(model)), _cardBook(std::move(cardBook)) {
    CardBookButtonView* v = _view.Get();
    if (!v || !_model || !_cardBook) return;
    Engine::Ref<CardBookButtonView> ref = _view;
    Engine::AddTo(_model->Notice.Subscribe([ref](const bool& shown) {
        if (CardBookButtonView* alive = ref.Get()) alive->SetNoticeVisible(shown);
    }),
                  v);
    // Held weakly, so the subscription neither keeps the button's model alive nor uses it once it
    // is gone.
    std::weak_ptr<CardBookButtonModel> button = _model;
    Engine::AddTo(_cardBook->Notice.Subscribe([button](const bool& notice) {
        if (auto alive = button.lock()) alive->SetNotice(notice);
    }),
                  v);
}

void CardBookButtonPresenter::Dispose() {
    // The destructor calls this again.
    if (_disposed) return;
    _disposed = true;
    _cts.Cancel();
    _cts.Dispose();
    if (_model) _model->Notice.Dispose();
}
