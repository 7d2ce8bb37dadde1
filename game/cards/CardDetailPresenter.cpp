/*
 * Connects the popup's model to its view. The constructor subscribes to the card id and the
 * visibility and gives the view a close callback that just writes Hide to the model, so closing
 * reaches the view through the same subscription as any other change.
 */
#include "game/cards/CardDetailPresenter.h"

#include "engine/reactive/AddTo.h"
#include "game/app/CardBookSaveData.h"
#include "game/app/SaveDataService.h"
#include "game/cards/CardDetailModel.h"
#include "game/cards/CardDetailView.h"

CardDetailPresenter::CardDetailPresenter(Engine::Ref<CardDetailView> view, std::shared_ptr<CardDetailModel> model,
                                         std::shared_ptr<SaveDataService> saveData)
    : _view(std::move(view)), _model(std::move(model)), _saveData(std::move(saveData)) {
    CardDetailView* v = _view.Get();
    if (!v || !_model) return;
    Engine::AddTo(_model->CardId.Subscribe([this](const int& cardId) { OnCardIdChanged(cardId); }), v);
    Engine::Ref<CardDetailView> ref = _view;
    Engine::AddTo(_model->Visibility.Subscribe([ref](const CardDetailVisibility& visibility) {
        CardDetailView* alive = ref.Get();
        if (!alive) return;
        if (visibility == CardDetailVisibility::Show)
            alive->Show();
        else
            alive->Hide();
    }),
                  v);
    // The view stores this callback, and a weak pointer keeps it from prolonging the model's life.
    std::weak_ptr<CardDetailModel> detail = _model;
    v->Setup([detail] {
        if (auto alive = detail.lock()) alive->Visibility.SetValue(CardDetailVisibility::Hide);
    });
}

void CardDetailPresenter::OnCardIdChanged(int cardId) {
    CardDetailView* view = _view.Get();
    if (!view) return;
    std::shared_ptr<CardBookSaveData> book = _saveData ? _saveData->GetCardBookSaveData() : nullptr;
    std::shared_ptr<CardBookEntry> entry = book ? book->GetEntry(cardId) : nullptr;
    // Without save data, a card book or an entry for the card, the popup shows rank 0.
    view->ChangeCard(cardId, entry ? entry->Rank.Value() : 0);
}

void CardDetailPresenter::Dispose() {
    // The destructor calls this as well, so a second call must do nothing.
    if (_disposed) return;
    _disposed = true;
    _cts.Cancel();
    _cts.Dispose();
    if (_model) _model->Dispose();
}
