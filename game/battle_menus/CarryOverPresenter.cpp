/*
 * Runs the window where the player picks cards to keep, passing events between a view, a selection
 * model and a list of card models. Setting the model's State to Show fills the list
 * asynchronously; state changes of the cards go back into the model, whose counts and next State
 * then update the view and the selling prices. Card creation and the ad's reward can finish long
 * after the call that started them, so both test the token that Dispose cancels. The keep count is
 * held within the number of listed cards, because the restart needs an exact match.
 */
#include "game/battle_menus/CarryOverPresenter.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/reactive/AddTo.h"
#include "game/app/ApplicationManager.h"
#include "game/app/BattleSaveData.h"
#include "game/app/SaveDataService.h"
#include "game/battle_menus/CarryOverView.h"
#include "game/battle_shared/BattlePlayTimeCounter.h"
#include "game/cards/CardEntryComparer.h"
#include "game/cards/ISelectCardFactory.h"
#include "game/cards/SelectCardModel.h"
#include "game/cards/SelectCardView.h"
#include "game/cards/SortOrderModel.h"
#include "game/cards/ToggleModel.h"
#include "game/master/CardData.h"
#include "game/services/AdsManager.h"
#include "game/services/GameTimeScale.h"
#include "game/services/PlayTimeCounter.h"

// The view, model, card factory and sort order are required: without one of them nothing is
// subscribed. The toggle, the counters and the save service may be null and are tested where they
// are used.
CarryOverPresenter::CarryOverPresenter(Engine::Ref<CarryOverView> view, std::shared_ptr<CarryOverModel> model,
                                       std::shared_ptr<ISelectCardFactory> selectCardFactory,
                                       std::shared_ptr<SortOrderModel> sortOrder, std::shared_ptr<ToggleModel> toggle,
                                       std::shared_ptr<PlayTimeCounter> playTimeCounter,
                                       std::shared_ptr<BattlePlayTimeCounter> battlePlayTimeCounter,
                                       std::shared_ptr<SaveDataService> saveDataService)
    : _view(std::move(view)),
      _model(std::move(model)),
      _selectCardFactory(std::move(selectCardFactory)),
      _sortOrder(std::move(sortOrder)),
      _toggle(std::move(toggle)),
      _playTimeCounter(std::move(playTimeCounter)),
      _battlePlayTimeCounter(std::move(battlePlayTimeCounter)),
      _saveDataService(std::move(saveDataService)) {
    CarryOverView* v = _view.Get();
    if (!v || !_model || !_selectCardFactory || !_sortOrder) {
        Engine::Log::Error("The carry-over window is missing its view, its model or its card factory");
        return;
    }
    // Skip(1) passes over the first value delivered, so the window acts on changes of State and
    // not on its starting value. The two count subscriptions below do not skip, which gives the
    // view its first numbers.
    Engine::AddTo(_model->State.Skip(1).Subscribe([this](const CarryOverState& state) { OnStateChanged(state); }), v);
    Engine::AddTo(_model->SelectedCount.Subscribe([this](const int& count) {
        if (CarryOverView* view = _view.Get()) view->SetCount(count, _model->MaxKeepCount.Value());
    }),
                  v);
    Engine::AddTo(_model->MaxKeepCount.Subscribe([this](const int& max) {
        if (CarryOverView* view = _view.Get()) view->SetMaxCount(max);
    }),
                  v);
    Engine::AddTo(_sortOrder->OrderProperty().Subscribe([this](const SortOrder& order) { SortCards(order); }), v);
    if (_toggle) Engine::AddTo(_toggle->IsOnProperty().Subscribe([this](const bool&) { SetDetailButtons(); }), v);
}

CarryOverPresenter::~CarryOverPresenter() {
    Dispose();
}

void CarryOverPresenter::OnStateChanged(CarryOverState state) {
    if (_disposed) return;
    switch (state) {
        case CarryOverState::Show:
            // The game runs at normal speed while the window is open.
            if (!_holdsNormalSpeed) {
                // The flag pairs one push with one pop: a repeated Show does not push again, and a
                // Hide without an earlier Show pops nothing.
                _holdsNormalSpeed = true;
                GameTimeScale::PushNormalSpeed();
            }
            // Not awaited, so State can change while cards are still being created; the loops
            // below then reach just the cards listed so far.
            ShowAsync(_cancellationTokenSource.Token()).Forget();
            break;
        case CarryOverState::Hide:
            if (CarryOverView* v = _view.Get()) v->SetVisible(false);
            if (_holdsNormalSpeed) {
                _holdsNormalSpeed = false;
                GameTimeScale::PopNormalSpeed();
            }
            break;
        case CarryOverState::Selecting:
            for (const auto& card : _cards) card->HideSellingPrice();
            break;
        case CarryOverState::AllSelected:
            for (const auto& card : _cards) card->ShowSellingPriceIfUnselected();
            break;
        case CarryOverState::Restart:
            // The battle flow takes it from here.
            break;
    }
}

Engine::Task<void> CarryOverPresenter::ShowAsync(Engine::CancellationToken ct) {
    CarryOverView* view = _view.Get();
    if (!view) co_return;
    view->Show([this] { OnRestart(); }, [this] { OnKeepAd(); });

    // A saved deck may name a card the catalogue no longer has: it is not listed, and the keep count stays
    // within the listed cards, so the restart can still be reached.
    std::vector<CardData::Ptr> cards;
    for (const int id : _model->DeckCardIds()) {
        CardData::Ptr card = CardData::GetById(id);
        if (card)
            cards.push_back(std::move(card));
        else
            Engine::Log::Error(fmt::format("The carry-over skips card {}, which the catalogue does not know", id));
    }
    // With five cards in the deck and one unknown, four are listed and a keep count of 5 drops to
    // 4. With none listed the keep count becomes 0, which a choice of 0 cards already meets.
    _keepableCount = static_cast<int>(cards.size());
    if (_model->MaxKeepCount.Value() > _keepableCount) _model->SetMaxKeepCount(_keepableCount);
    view->SetCount(0, _model->MaxKeepCount.Value());
    HideKeepAdButtonIfAllKept();

    Engine::Ref<Engine::Transform> root = view->CardRoot();
    for (size_t i = 0; i < cards.size(); ++i) {
        Engine::Task<ISelectCardFactory::Created> create = _selectCardFactory->CreateAsync(
            SelectCardInitParam(cards[i], static_cast<int>(i), root.Get(), kCardScale, true), ct);
        ISelectCardFactory::Created created = co_await create;
        // The wait may end after the presenter is gone, so the token, which the coroutine holds
        // itself, is tested before a member is touched.
        if (ct.IsCancellationRequested()) co_return;
        const std::shared_ptr<SelectCardModel>& card = created.first;
        // Fetched again, as the view may have been destroyed during the wait.
        CarryOverView* v = _view.Get();
        if (!card || !v) continue;
        _cards.push_back(card);
        // A change to a state other than Selected goes to UnselectCard, which ignores ids that are
        // not kept.
        Engine::AddTo(card->StateChanged.Subscribe([this](const SelectCardModel::StateChange& change) {
            if (_disposed) return;
            if (change.first == SelectCardState::Selected)
                _model->SelectCard(change.second);
            else
                _model->UnselectCard(change.second);
        }),
                      v);
        // Chosen to the full while the rest were still coming: this card is one of the rest.
        if (_model->State.Value() == CarryOverState::AllSelected) card->ShowSellingPriceIfUnselected();
    }
    // A sort or toggle change during the loop reached a partial list, so both are applied again to
    // the full one.
    SortCards(_sortOrder->Order());
    SetDetailButtons();
}

void CarryOverPresenter::OnRestart() {
    if (_disposed) return;
    // The masked button takes no presses; a press that gets through all the same keeps nothing short.
    if (_model->SelectedCount.Value() != _model->MaxKeepCount.Value()) return;
    _model->State.SetValue(CarryOverState::Restart);
}

void CarryOverPresenter::OnKeepAd() {
    if (_disposed) return;
    AdsManager* ads = ApplicationManager::AdsManager();
    if (!ads || !ads->IsRewardedAdReady()) return;
    // No ad is shown when its reward could add nothing, as with 4 listed cards and a keep count of
    // 4.
    if (_model->MaxKeepCount.Value() >= _keepableCount) return;
    const auto battle = _saveDataService ? _saveDataService->GetBattleSaveData() : nullptr;
    ads->ShowRewardedAd(RewardedAdPlacement::CarryOverKeepCount, _playTimeCounter ? _playTimeCounter->Seconds : 0,
                        _battlePlayTimeCounter ? _battlePlayTimeCounter->Seconds() : 0,
                        battle ? battle->BattleSpeedIndex() : 0, [this, alive = _cancellationTokenSource.Token()] {
                            // The ad may finish after this presenter is destroyed, so the captured
                            // token is tested before `this` is used.
                            if (!alive.IsCancellationRequested()) OnKeepAdRewarded();
                        });
}

void CarryOverPresenter::OnKeepAdRewarded() {
    if (_disposed) return;
    // Never more to keep than there are cards: the restart would be out of reach.
    if (_model->MaxKeepCount.Value() < _keepableCount) _model->AddKeepCount();
    HideKeepAdButtonIfAllKept();
}

// Runs once the cards are counted and again after a reward: with 4 listed cards, going from 3 to 4
// removes the button.
void CarryOverPresenter::HideKeepAdButtonIfAllKept() {
    if (_model->MaxKeepCount.Value() < _keepableCount) return;
    if (CarryOverView* v = _view.Get()) v->HideKeepAdButton();
}

void CarryOverPresenter::SortCards(SortOrder order) {
    const CardEntryComparer comparer(order == SortOrder::Ascending);
    const auto entry = [](const SelectCardModel& card) { return CardEntry{card.Level, card.GetCardId(), card.IsRare}; };
    // Stable, so cards that compare equal keep their relative places when the list is sorted
    // again.
    std::stable_sort(_cards.begin(), _cards.end(),
                     [&](const std::shared_ptr<SelectCardModel>& x, const std::shared_ptr<SelectCardModel>& y) {
                         return comparer(entry(*x), entry(*y));
                     });
    for (size_t i = 0; i < _cards.size(); ++i) _cards[i]->SetSiblingIndex(static_cast<int>(i));
}

void CarryOverPresenter::SetDetailButtons() {
    if (!_toggle) return;
    for (const auto& card : _cards) card->SetDetailButtonVisible(_toggle->IsOn());
}

void CarryOverPresenter::Dispose() {
    if (_disposed) return;
    // Set before the cancel, so a handler that runs during it returns early. The destructor calls
    // Dispose too, and the flag turns a second call into nothing.
    _disposed = true;
    _cancellationTokenSource.Cancel();
    _cancellationTokenSource.Dispose();
}
