/*
 * Connects one merge card's view with its model. Drag events from the view set the model's state,
 * and the state, mark and index in turn drive the view; a card that receives a drop becomes the
 * merged card. The face is made asynchronously, so _cardViewModel is null until it is ready.
 * Disposing the presenter cancels that work and disposes the model, which is how the list learns
 * that the card is gone.
 */
#include "game/cards/MergeCardPresenter.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/reactive/AddTo.h"
#include "game/app/RecordSaveData.h"
#include "game/app/SaveDataService.h"
#include "game/cards/CardBookModel.h"
#include "game/cards/CardViewInitParam.h"
#include "game/cards/CardViewModel.h"
#include "game/cards/ICardViewFactory.h"
#include "game/cards/MergeCardInitParam.h"
#include "game/cards/MergeCardModel.h"
#include "game/cards/MergeCardView.h"
#include "game/services/SoundUtil.h"

MergeCardPresenter::MergeCardPresenter(Engine::Ref<MergeCardView> view, std::shared_ptr<MergeCardModel> model,
                                       std::shared_ptr<MergeCardInitParam> param,
                                       std::shared_ptr<ICardViewFactory> cardViewFactory,
                                       std::shared_ptr<SaveDataService> saveDataService,
                                       std::shared_ptr<CardBookModel> cardBook)
    : _view(std::move(view)),
      _model(std::move(model)),
      _param(std::move(param)),
      _cardViewFactory(std::move(cardViewFactory)),
      _saveDataService(std::move(saveDataService)),
      _cardBook(std::move(cardBook)) {
    MergeCardView* v = _view.Get();
    // Only these three are required. The face factory, save service and card book may be null and
    // are tested where they are used.
    if (!v || !_model || !_param) {
        Engine::Log::Error("A merge card is missing its view, model or card");
        return;
    }
    CreateCardViewAsync(_param->CardDataValue).Forget();
    v->SetParent(_param->Parent.Get(), false);
    v->Setup(_param->Scale, [this](DragEventKind kind, int cardId) { OnDragEvent(kind, cardId); });

    Engine::AddTo(_model->State.Subscribe([this](const MergeCardState& state) {
        MergeCardView* alive = _view.Get();
        if (!alive) return;
        switch (state) {
            case MergeCardState::Idling:
            case MergeCardState::MergeSrc:
            case MergeCardState::MergeDst:
                alive->SetDragColliderActive(true);
                break;
            // Without its drag collider the card takes no part in the current drag.
            case MergeCardState::MergeDisable:
                alive->SetDragColliderActive(false);
                break;
            // Nothing to do, as the list answers MergeEnd by setting its cards to Idling, which
            // turns the colliders on again.
            case MergeCardState::MergeEnd:
                break;
        }
    }),
                  v);
    Engine::AddTo(_model->IsMergeable.Subscribe([this](const bool& mergeable) {
        MergeCardView* alive = _view.Get();
        if (!alive) return;
        if (mergeable)
            alive->PlayMergeableParticle(0.0f);
        else
            alive->StopMergeableParticle();
    }),
                  v);
    Engine::AddTo(_model->Index.Subscribe([this](const int& index) {
        if (MergeCardView* alive = _view.Get()) alive->GetTransform()->SetSiblingIndex(index);
    }),
                  v);
    // Ends with the model's property, which the presenter's disposal disposes.
    _detailButtonSubscription = _model->IsDetailButtonVisible.Subscribe([this](const bool& visible) {
        if (_cardViewModel) _cardViewModel->SetDetailButtonVisible(visible);
    });
}

MergeCardPresenter::~MergeCardPresenter() {
    Dispose();
}

void MergeCardPresenter::OnDragEvent(DragEventKind kind, int cardId) {
    if (_disposed) return;
    switch (kind) {
        case DragEventKind::DragStart:
            // The list reacts to this state by marking the other cards as receivers or disabling
            // them.
            _model->SetMergeSrc();
            break;
        case DragEventKind::Drop:
            // The card it was dropped onto has already become the merged card.
            if (MergeCardView* view = _view.Get()) Engine::Object::Destroy(view->GetGameObject());
            _model->State.SetValue(MergeCardState::MergeEnd);
            break;
        case DragEventKind::DropCancel:
            // Nothing was merged, so the card stays and only the drag ends for the whole list.
            _model->State.SetValue(MergeCardState::MergeEnd);
            break;
        case DragEventKind::Dropped:
            // This event reaches the receiving card, and cardId names the card dropped onto it.
            Merge(cardId);
            break;
    }
    // Tested again, because the handlers run by the events above may have disposed this presenter.
    if (_disposed) return;
    if (MergeCardView* view = _view.Get()) view->SetCardId(_model->CardId);
}

void MergeCardPresenter::Merge(int droppedCardId) {
    MergeCardView* view = _view.Get();
    if (!view) return;
    int resultId = _model->NextLevelCardId;
    // If this card's next level is 10 and the dropped card's is 6, an ordinary card becomes 10,
    // while one that merges with its whole level becomes 6. An unknown dropped card gives 0, which
    // ends in the error below.
    if (_model->IsSameLevelMergeable) {
        const CardData::Ptr dropped = CardData::GetById(droppedCardId);
        resultId = dropped ? dropped->LevelUpCardId : 0;
    }
    // The list lets a card receive a drop only when the result is a catalogue card; this guards bad data.
    const CardData::Ptr result = CardData::GetById(resultId);
    if (!result) {
        Engine::Log::Error(fmt::format("Merging card {} onto card {} gives card {}, which the catalogue does not know",
                                       droppedCardId, _model->CardId, resultId));
        // Nothing has been changed yet, so the card keeps its face and its fields.
        return;
    }
    // A face still being made has no scale yet: the burst takes the plain size.
    view->PlayMergeParticle(_cardViewModel ? _cardViewModel->RootScale.x : 1.0f);
    // The old face goes before the new one is requested. The burst has to read the scale before
    // this point, because CreateCardViewAsync clears _cardViewModel.
    view->DestroyCard();
    CreateCardViewAsync(result).Forget();
    _model->SetCard(result->Id, result->Level, result->LevelUpCardId, MergeCardModel::HasSameLevelMergeEffect(*result),
                    result->IsRare);
    // The model already holds the merged card, so the view and the card book both receive the new
    // id.
    view->SetCardId(_model->CardId);
    if (_cardBook) _cardBook->MarkCardOwned(_model->CardId);
    SoundUtil::Play(SoundId::SE_MergeCard, false, SoundKind::SE);
    if (const auto record = _saveDataService ? _saveDataService->GetRecordSaveData() : nullptr)
        record->AddMergeCount(1);
}

Engine::Task<void> MergeCardPresenter::CreateCardViewAsync(CardData::Ptr card) {
    const Engine::CancellationToken ct = _cts.Token();
    // Cleared at once, so nobody uses the old card's face while the new one is being made.
    _cardViewModel = nullptr;
    // Numbers the request: if request 1 is still waiting when a merge starts request 2, the first
    // finds 1 != 2 and gives its face up, even if it finishes last.
    const int request = ++_faceRequests;
    MergeCardView* view = _view.Get();
    // The counter has already been raised, so even a call that stops here outdates an earlier
    // request.
    if (!_cardViewFactory || !view || !card) co_return;
    Engine::Task<std::shared_ptr<CardViewModel>> create =
        _cardViewFactory->CreateAsync(CardViewInitParam(std::move(card), view->CardRootTransform(), 0, true), ct);
    std::shared_ptr<CardViewModel> face = co_await create;
    // The local token is tested before any member is read, as Dispose may have run during the
    // wait.
    if (ct.IsCancellationRequested() || !face) co_return;
    if (request != _faceRequests) {
        // A merge came while this face was being made: the merged card's face replaces it.
        face->RequestDestroy();
        co_return;
    }
    _cardViewModel = std::move(face);
    _cardViewModel->SetRareEffectVisible(false);
}

void MergeCardPresenter::Dispose() {
    if (_disposed) return;
    // Set first, so a second call, such as the one from the destructor, returns at once.
    _disposed = true;
    _cts.Cancel();
    _cts.Dispose();
    if (_detailButtonSubscription) _detailButtonSubscription->Dispose();
    // From here on the list's CleanUp drops this card and Close leaves its id out.
    if (_model) _model->Dispose();
}
