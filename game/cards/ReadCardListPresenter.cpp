/*
 * Opens and closes the deck list as the model's visibility changes. Opening pauses the battle
 * clocks, makes the cards one after another, then sorts them, sets their detail buttons and shows
 * the view. Closing the view sets the model to Hide, which comes back through the subscription to
 * remove the cards and release the battle. Changes of sort order or detail switch go straight to
 * the cards held at that moment.
 */
#include "game/cards/ReadCardListPresenter.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/reactive/AddTo.h"
#include "game/battle_shared/GameClocks.h"
#include "game/battle_shared/PausableClock.h"
#include "game/cards/CardListSort.h"
#include "game/cards/IReadCardFactory.h"
#include "game/cards/ReadCardListModel.h"
#include "game/cards/ReadCardListView.h"
#include "game/cards/ReadCardModel.h"
#include "game/cards/SortOrderModel.h"
#include "game/cards/ToggleModel.h"
#include "game/master/CardData.h"
#include "game/services/GameTimeScale.h"

ReadCardListPresenter::ReadCardListPresenter(Engine::Ref<ReadCardListView> view,
                                             std::shared_ptr<ReadCardListModel> model,
                                             std::shared_ptr<IReadCardFactory> factory,
                                             std::shared_ptr<SortOrderModel> sortOrder,
                                             std::shared_ptr<ToggleModel> toggle)
    : _view(std::move(view)),
      _model(std::move(model)),
      _factory(std::move(factory)),
      _sortOrder(std::move(sortOrder)),
      _toggle(std::move(toggle)) {
    ReadCardListView* v = _view.Get();
    // With any of these missing nothing is subscribed, so the handlers that rely on them are not
    // triggered.
    if (!v || !_model || !_factory || !_sortOrder || !_toggle) {
        Engine::Log::Error("The deck list is missing its view or a model");
        return;
    }
    Engine::AddTo(_model->Visibility.Skip(1).Subscribe([this](const ReadCardListVisibility& visibility) {
        OnVisibilityChanged(visibility == ReadCardListVisibility::Show);
    }),
                  v);
    Engine::AddTo(_sortOrder->OrderProperty().Subscribe([this](const SortOrder& order) { SortCards(order); }), v);
    Engine::AddTo(_toggle->IsOnProperty().Subscribe([this](const bool& on) { SetDetailButtons(on); }), v);
}

ReadCardListPresenter::~ReadCardListPresenter() {
    Dispose();
}

void ReadCardListPresenter::OnVisibilityChanged(bool show) {
    if (_disposed) return;
    if (show) {
        // Held before the cards are loaded, so the battle already stands still while the list is
        // being made.
        HoldBattle(true);
        OpenAsync().Forget();
        return;
    }
    if (ReadCardListView* v = _view.Get()) v->HideAndCardDestroy();
    HoldBattle(false);
    _cards.clear();
}

Engine::Task<void> ReadCardListPresenter::OpenAsync() {
    const Engine::CancellationToken ct = _cts.Token();
    // A copy: the deck may change while the faces are made.
    const std::vector<int> ids = _model->CardIds();
    _cards.clear();
    ReadCardListView* view = _view.Get();
    if (!view) co_return;
    Engine::Ref<Engine::Transform> root = view->CardRoot();
    int index = 0;
    for (const int id : ids) {
        CardData::Ptr card = CardData::GetById(id);
        if (!card) {
            // A saved deck may name a card the catalogue no longer has: leave it out of the list.
            Engine::Log::Error(fmt::format("The deck list skips card {}, which the catalogue does not know", id));
            continue;
        }
        Engine::Task<IReadCardFactory::Created> create =
            _factory->CreateAsync(ReadCardInitParam{std::move(card), index, root, {1.0f, 1.0f, 1.0f}}, ct);
        IReadCardFactory::Created created = co_await create;
        // ct is a local copy, so this test needs nothing of the presenter, which may have been
        // disposed of during the wait. Members are touched only after it.
        if (ct.IsCancellationRequested()) co_return;
        // Null models are kept out, since SetDetailButtons dereferences every entry.
        if (created.first) _cards.push_back(std::move(created.first));
        // Advances only for cards that were made, so indices have no gaps: for ids 5, 99, 7 with
        // 99 unknown, cards 5 and 7 get 0 and 1.
        ++index;
    }
    // A change of order or switch during the loop reached only the cards made by then, so both are
    // applied again to the full list.
    SortCards(_sortOrder->Order());
    SetDetailButtons(_toggle->IsOn());
    if (ReadCardListView* v = _view.Get())
        v->Show([this] {
            if (!_disposed) _model->Visibility.SetValue(ReadCardListVisibility::Hide);
        });
}

void ReadCardListPresenter::SortCards(SortOrder order) {
    SortCardModels(_cards, order);
}

void ReadCardListPresenter::SetDetailButtons(bool visible) {
    for (const auto& card : _cards) card->IsDetailButtonVisible.SetValue(visible);
}

void ReadCardListPresenter::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _cts.Cancel();
    _cts.Dispose();
    // Disposed while open, the list must still give the battle back; if it is not holding, this
    // does nothing.
    HoldBattle(false);
}

void ReadCardListPresenter::HoldBattle(bool hold) {
    // Keeps push and pop of the normal speed in pairs: holding twice pushes once, and a release
    // without a hold pops nothing.
    if (_holdsBattle == hold) return;
    _holdsBattle = hold;
    GameClocks::CombatClock().SetPaused(hold);
    GameClocks::CardClock().SetPaused(hold);
    if (hold)
        GameTimeScale::PushNormalSpeed();
    else
        GameTimeScale::PopNormalSpeed();
}
