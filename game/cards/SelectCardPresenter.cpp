/*
 * Keeps a card's view and face in step with its model. The constructor places the view, starts
 * loading the face and subscribes to the model, so changes made by a popup arrive here as
 * notifications. A tap goes the other way: the view calls OnClicked, the model toggles, and the
 * new state comes back through OnStateChanged to the sound, the focus and the keep mark. These
 * paths share the face model, which is missing until the first load ends, so they test it before
 * use.
 */
#include "game/cards/SelectCardPresenter.h"

#include "engine/core/Object.h"
#include "engine/reactive/AddTo.h"
#include "game/app/ApplicationManager.h"
#include "game/app/BattleSaveData.h"
#include "game/app/SaveDataService.h"
#include "game/battle_shared/BattlePlayTimeCounter.h"
#include "game/cards/CardViewInitParam.h"
#include "game/cards/CardViewModel.h"
#include "game/cards/ICardViewFactory.h"
#include "game/cards/SelectCardInitParam.h"
#include "game/cards/SelectCardModel.h"
#include "game/cards/SelectCardView.h"
#include "game/services/AdsManager.h"
#include "game/services/PlayTimeCounter.h"

SelectCardPresenter::SelectCardPresenter(Engine::Ref<SelectCardView> view, std::shared_ptr<SelectCardModel> model,
                                         std::shared_ptr<SelectCardInitParam> param,
                                         std::shared_ptr<ICardViewFactory> cardViewFactory,
                                         std::shared_ptr<SaveDataService> saveDataService,
                                         std::shared_ptr<PlayTimeCounter> playTimeCounter,
                                         std::shared_ptr<BattlePlayTimeCounter> battlePlayTimeCounter)
    : _view(std::move(view)),
      _model(std::move(model)),
      _param(std::move(param)),
      _cardViewFactory(std::move(cardViewFactory)),
      _saveDataService(std::move(saveDataService)),
      _playTimeCounter(std::move(playTimeCounter)),
      _battlePlayTimeCounter(std::move(battlePlayTimeCounter)) {
    SelectCardView* v = _view.Get();
    // The callbacks and subscriptions are set up only past this check, which is why they use
    // _model and _param without testing them.
    if (!v || !_model || !_param) return;
    v->SetParent(_param->Parent.Get(), false);
    v->Setup([this] { OnClicked(); }, [this] { OnUnlockClicked(); });
    v->SetLocalScale(_param->Scale);
    // Clears a child the copied template may bring along. It has to come before the face is
    // created, because DestroyCard removes the first child and could otherwise take the new face.
    v->DestroyCard();
    CreateCardViewAsync(_param->CardDataValue).Forget();

    Engine::AddTo(_model->State.Subscribe([this](const SelectCardState& state) { OnStateChanged(state); }), v);
    // The first value is skipped because the constructor has already started the face for the card
    // in _param; without the skip that face would be made twice.
    Engine::AddTo(_model->CardId.Skip(1).Subscribe([this](const int& cardId) {
        // The old face's model stays current until the new face comes: the new one takes its focus and lock.
        if (SelectCardView* alive = _view.Get()) alive->DestroyCard();
        // An id the catalogue does not know leaves the card without a face.
        if (CardData::Ptr card = CardData::GetById(cardId)) CreateCardViewAsync(std::move(card)).Forget();
    }),
                  v);
    Engine::AddTo(_model->IsEnabled.Skip(1).Subscribe([this](const bool& enabled) {
        if (SelectCardView* alive = _view.Get()) alive->SetEnable(enabled);
    }),
                  v);
    Engine::AddTo(_model->IsSellingPriceVisible.Subscribe([this](const bool& on) {
        if (_cardViewModel) _cardViewModel->SetSellingPriceVisible(on);
    }),
                  v);
    Engine::AddTo(_model->IsKeepVisible.Subscribe([this](const bool& on) {
        if (_cardViewModel) _cardViewModel->SetKeepVisible(on);
    }),
                  v);
    Engine::AddTo(_model->IsDetailButtonVisible.Subscribe([this](const bool& on) {
        if (_cardViewModel) _cardViewModel->SetDetailButtonVisible(on);
    }),
                  v);
    Engine::AddTo(_model->IsLocked.Subscribe([this](const bool& on) {
        if (_cardViewModel) _cardViewModel->SetLock(on);
    }),
                  v);
    Engine::AddTo(_model->IsUnlockButtonVisible.Subscribe([this](const bool& visible) {
        if (SelectCardView* alive = _view.Get()) alive->SetUnlockButtonVisible(visible);
    }),
                  v);
    // Not skipped, so the starting index places the card straight away: index 2 makes it the third
    // child of its parent.
    Engine::AddTo(_model->Index.Subscribe([this](const int& index) {
        if (SelectCardView* alive = _view.Get()) alive->GetTransform()->SetSiblingIndex(index);
    }),
                  v);
}

SelectCardPresenter::~SelectCardPresenter() {
    Dispose();
}

void SelectCardPresenter::OnStateChanged(SelectCardState state) {
    SelectCardView* view = _view.Get();
    if (!view) return;
    switch (state) {
        case SelectCardState::Unselected:
        case SelectCardState::Selected: {
            const bool selected = state == SelectCardState::Selected;
            if (selected)
                view->Select();
            else
                view->Unselect();
            if (_cardViewModel) _cardViewModel->SetFocus(selected);
            // Goes through the model, whose IsKeepVisible subscription passes the mark on to the
            // face.
            if (_param->ShowKeepMark) _model->IsKeepVisible.SetValue(selected);
            break;
        }
        case SelectCardState::SelfDestroy:
            // The factory tied the card's scope to this object, so destroying it also disposes
            // this presenter, and the model with it.
            Engine::Object::Destroy(view->GetGameObject());
            break;
    }
}

void SelectCardPresenter::OnClicked() {
    if (_disposed) return;
    // For an unselected card this runs Select: OnStateChanged plays the sound and sets the focus,
    // then StateChanged goes out, and Clicked comes last.
    _model->ToggleSelection();
    if (_param->ShowKeepMark) _model->IsKeepVisible.SetValue(_model->IsSelected());
}

void SelectCardPresenter::OnUnlockClicked() {
    if (_disposed) return;
    AdsManager* ads = ApplicationManager::AdsManager();
    // Without an ads manager the unlock button does nothing and the card stays locked.
    if (!ads) return;
    // A missing service or battle save is reported as 0 and does not hold the ad back.
    const auto battle = _saveDataService ? _saveDataService->GetBattleSaveData() : nullptr;
    // The ad can outlast the card, so the callback holds neither the presenter nor a counted
    // reference to the model.
    std::weak_ptr<SelectCardModel> weak = _model;
    ads->ShowRewardedAd(RewardedAdPlacement::PickupUnlock, _playTimeCounter ? _playTimeCounter->Seconds : 0,
                        _battlePlayTimeCounter ? _battlePlayTimeCounter->Seconds() : 0,
                        battle ? battle->BattleSpeedIndex() : 0, [weak] {
                            auto model = weak.lock();
                            // A popup may keep the model alive after the presenter has disposed
                            // it, so a successful lock is not enough.
                            if (!model || model->IsDisposed()) return;
                            model->SetLock(false);
                            // The first flag takes the lock off the face; this one hides the
                            // overlay and lets the card's button take taps again.
                            model->SetUnlockButtonVisible(false);
                        });
}

Engine::Task<void> SelectCardPresenter::CreateCardViewAsync(CardData::Ptr card) {
    const Engine::CancellationToken ct = _cts.Token();
    SelectCardView* view = _view.Get();
    if (!_cardViewFactory || !view || !card) co_return;
    // Read before the wait, from the face that is being replaced: a selected card that levels up
    // has true here, and its new face starts focused. With no earlier face both values are false.
    const bool focused = _cardViewModel && _cardViewModel->IsFocused();
    const bool locked = _cardViewModel && _cardViewModel->IsLocked();
    Engine::Task<std::shared_ptr<CardViewModel>> create =
        _cardViewFactory->CreateAsync(CardViewInitParam(std::move(card), view->CardRootTransform(), 0, true), ct);
    std::shared_ptr<CardViewModel> face = co_await create;
    // After a cancellation the presenter may be gone, so this path uses only the coroutine's own
    // locals.
    if (ct.IsCancellationRequested() || !face) co_return;
    _cardViewModel = std::move(face);
    _cardViewModel->SetFocus(focused);
    _cardViewModel->SetLock(locked);
    // The popups set the detail switch as soon as the card exists, often before its face (or a level-up's new face)
    // has come; the face takes it as it stands.
    _cardViewModel->SetDetailButtonVisible(_model->IsDetailButtonVisible.Value());
}

void SelectCardPresenter::Dispose() {
    if (_disposed) return;
    _disposed = true;
    // Cancelling comes before the source is disposed, so that a face still loading sees the
    // request and is dropped.
    _cts.Cancel();
    _cts.Dispose();
    if (_model) _model->Dispose();
}
