/*
 * Binds one cell's model to its view. A new card id picks the side to show and either starts
 * making the card face, re-points the finished one or waits for the one being made. Once the face
 * exists, its experience and rank events drive the cell's gauge and effects, while gains and
 * rank-up requests travel the other way, from the cell's model to the face. The subscriptions end
 * with the view, and disposal cancels a face still being made.
 */
#include "game/cards/CardBookCardPresenter.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/reactive/AddTo.h"
#include "game/app/CardBookSaveData.h"
#include "game/app/SaveDataService.h"
#include "game/cards/CardBookCardInitParam.h"
#include "game/cards/CardBookCardModel.h"
#include "game/cards/CardBookCardView.h"
#include "game/cards/CardDetailModel.h"
#include "game/cards/CardViewInitParam.h"
#include "game/cards/CardViewModel.h"
#include "game/cards/ICardViewFactory.h"
#include "game/services/SoundUtil.h"

CardBookCardPresenter::CardBookCardPresenter(Engine::Ref<CardBookCardView> view,
                                             std::shared_ptr<CardBookCardModel> model,
                                             std::shared_ptr<CardBookCardInitParam> param,
                                             std::shared_ptr<ICardViewFactory> cardViewFactory,
                                             std::shared_ptr<CardDetailModel> cardDetail,
                                             std::shared_ptr<SaveDataService> saveData)
    : _view(std::move(view)),
      _model(std::move(model)),
      _param(std::move(param)),
      _cardViewFactory(std::move(cardViewFactory)),
      _cardDetail(std::move(cardDetail)),
      _saveData(std::move(saveData)) {
    CardBookCardView* v = _view.Get();
    if (!v || !_model || !_param) {
        Engine::Log::Error("A card book cell is missing its view or model");
        return;
    }
    v->SetParent(_param->Parent.Get(), false);
    // Setup comes before the subscriptions, so a value delivered while subscribing finds the cell
    // scaled and its gauge measured.
    v->Setup(_param->Scale, [this] { OnCardClicked(); });
    Engine::AddTo(_model->Face.Subscribe([this](const CardBookCardFace& face) { OnFaceChanged(face); }), v);
    Engine::AddTo(_model->CardId.Subscribe([this](const int& id) { OnCardIdChanged(id); }), v);
    Engine::AddTo(_model->ExpGained.Subscribe([this](const int& amount) { OnExpGained(amount); }), v);
    Engine::AddTo(_model->RankUpRequested.Subscribe([this](const Engine::Unit&) { OnRankUpRequested(); }), v);
}

void CardBookCardPresenter::OnFaceChanged(CardBookCardFace face) {
    CardBookCardView* view = _view.Get();
    if (!view) return;
    switch (face) {
        case CardBookCardFace::Hide:
            view->Hide();
            break;
        case CardBookCardFace::Show:
            view->Show(true);
            break;
        case CardBookCardFace::ShowBackFace:
            view->Show(false);
            break;
    }
}

// A missing save, book or entry reads as not owned, so the cell shows the card's back.
bool CardBookCardPresenter::IsOwned(int cardId) const {
    std::shared_ptr<CardBookSaveData> book = _saveData ? _saveData->GetCardBookSaveData() : nullptr;
    std::shared_ptr<CardBookEntry> entry = book ? book->GetEntry(cardId) : nullptr;
    return entry && entry->IsOwned;
}

void CardBookCardPresenter::OnCardIdChanged(int cardId) {
    CardBookCardFace face = CardBookCardFace::Hide;
    // With -1 the cell hides but _currentCardId keeps the last real card, as the face does.
    if (cardId > 0) {
        // Stored before the state is checked, because a face still being made reads it at the end.
        // If card 5 starts the face and card 9 arrives meanwhile, the face finishes on 9.
        _currentCardId = cardId;
        switch (_initState) {
            case CardBookCardInitState::Initialized:
                _cardViewModel->SetCardId(cardId);
                break;
            case CardBookCardInitState::NotInitialized:
                // An unknown card leaves the state at NotInitialized, so the next valid id tries
                // again.
                if (CardData::Ptr card = CardData::GetById(cardId))
                    CreateCardViewAsync(std::move(card)).Forget();
                else
                    Engine::Log::Error(fmt::format("A card book cell cannot show card {}: no such card", cardId));
                break;
            case CardBookCardInitState::Initializing:
                // The face takes the id when it is made.
                break;
        }
        face = IsOwned(cardId) ? CardBookCardFace::Show : CardBookCardFace::ShowBackFace;
    }
    _model->Face.SetValue(face);
}

Engine::Task<void> CardBookCardPresenter::CreateCardViewAsync(CardData::Ptr card) {
    // Set before the wait, so a second id arriving meanwhile does not start a second face.
    _initState = CardBookCardInitState::Initializing;
    const Engine::CancellationToken ct = _cts.Token();
    CardBookCardView* view = _view.Get();
    if (!_cardViewFactory || !view) co_return;
    Engine::Task<std::shared_ptr<CardViewModel>> create =
        _cardViewFactory->CreateAsync(CardViewInitParam(std::move(card), view->CardRootTransform(), 0, true), ct);
    std::shared_ptr<CardViewModel> face = co_await create;
    // The token is a local copy and is tested first, so nothing of the presenter is read after it
    // has been disposed.
    if (ct.IsCancellationRequested() || !face || !_view) co_return;
    _cardViewModel = face;
    CardBookCardView* v = _view.Get();
    Engine::Ref<CardBookCardView> ref = _view;
    // These handlers capture the view's Ref instead of this, since they are tied to the view's
    // lifetime and not to the presenter's.
    Engine::AddTo(face->ExpToNextRank.Subscribe([ref](const int& expMax) {
        if (CardBookCardView* alive = ref.Get()) alive->SetExpMax(expMax);
    }),
                  v);
    // A gain slides the gauge; ExperienceSet below makes it jump.
    Engine::AddTo(face->ExperienceChanged.Subscribe([ref](const int& total) {
        if (CardBookCardView* alive = ref.Get()) alive->SetExp(total, true);
    }),
                  v);
    Engine::AddTo(face->ExperienceSet.Subscribe([ref](const int& value) {
        if (CardBookCardView* alive = ref.Get()) alive->SetExp(value, false);
    }),
                  v);
    Engine::AddTo(face->RankUpRequested.Subscribe([ref](const int&) {
        SoundUtil::Play(SoundId::SE_CardRankUp, false, SoundKind::SE);
        if (CardBookCardView* alive = ref.Get()) alive->RankUp();
    }),
                  v);
    _initState = CardBookCardInitState::Initialized;
    // Applied after the subscriptions above, so whatever the face announces for this card reaches
    // the view.
    if (_currentCardId > 0) _cardViewModel->SetCardId(_currentCardId);
}

void CardBookCardPresenter::OnExpGained(int amount) {
    SoundUtil::Play(SoundId::SE_CardEnhance, false, SoundKind::SE);
    if (_cardViewModel) _cardViewModel->AddExperience(amount);
}

void CardBookCardPresenter::OnRankUpRequested() {
    // The face decides whether the rank goes up; the sound and the effect run from its own
    // RankUpRequested.
    if (_cardViewModel) _cardViewModel->RequestRankUpIfReady();
}

void CardBookCardPresenter::OnCardClicked() {
    if (_disposed || !_cardDetail) return;
    // Before its face is made a cell already knows its card.
    const int cardId = _cardViewModel ? _cardViewModel->GetCardId() : _currentCardId;
    if (cardId <= 0) return;
    // The card is set first, so the detail already has it when it opens.
    _cardDetail->SetCardId(cardId);
    _cardDetail->Show();
}

void CardBookCardPresenter::Dispose() {
    if (_disposed) return;
    _disposed = true;
    // Cancelled before the source is disposed, so a face still being made sees the request and
    // stops.
    _cts.Cancel();
    _cts.Dispose();
    if (_model) _model->Dispose();
}
