/*
 * Runs the merge list from opening to closing. A change to Show makes one card per id, subscribes
 * to each card's state, sorts the cards, shows the window and starts the tutorial's timer. When a
 * card reports that its drag has begun, the others become receivers or are disabled; when the drag
 * ends, all return to idle and the marks are worked out again a frame later. Closing writes the
 * remaining ids to the model, and that change hides the window.
 */
#include "game/cards/MergeCardListPresenter.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/async/Async.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/reactive/AddTo.h"
#include "game/cards/CardEntryComparer.h"
#include "game/cards/IMergeCardFactory.h"
#include "game/cards/MergeCardListModel.h"
#include "game/cards/MergeCardListView.h"
#include "game/cards/MergeCardModel.h"
#include "game/cards/MergeCardView.h"
#include "game/cards/MergeTutorialModel.h"
#include "game/cards/SortOrderModel.h"
#include "game/cards/ToggleModel.h"
#include "game/master/CardData.h"
#include "game/services/GameTimeScale.h"
#include "game/services/ProgressTimer.h"

namespace {

// Counted from the moment the window is shown, not from the start of making the cards.
constexpr float kTutorialDelaySeconds = 0.4f;

// A group of cards with one id has a partner among the cards with a next level (`candidates`) or the cards
// that merge with any card of their level (`sameLevel`).
bool HasMergePartner(const std::vector<MergeCardModel*>& group, const std::vector<MergeCardModel*>& candidates,
                     const std::vector<MergeCardModel*>& sameLevel) {
    // Two copies of one id are partners for each other, whatever their level or rarity.
    if (group.size() > 1) return true;
    const MergeCardModel& x = *group.front();
    // Looks for an ordinary card of the same level that is not rare and has a next level. The
    // first test in the lambda also keeps x from matching itself, since x is among the candidates.
    if (x.IsSameLevelMergeable)
        return std::any_of(candidates.begin(), candidates.end(), [&x](const MergeCardModel* c) {
            return !c->IsSameLevelMergeable && !c->IsRare && c->Level == x.Level;
        });
    // Without the same-level effect a rare card pairs only with its own id, and here it has no
    // second copy.
    if (x.IsRare) return false;
    // For example, a lone level 2 card with id 5 has a partner if `sameLevel` holds a level 2 card
    // with id 9; a level 3 card there does not count.
    return std::any_of(sameLevel.begin(), sameLevel.end(),
                       [&x](const MergeCardModel* c) { return c->CardId != x.CardId && c->Level == x.Level; });
}

}  // namespace

MergeCardListPresenter::MergeCardListPresenter(Engine::Ref<MergeCardListView> view,
                                               std::shared_ptr<MergeCardListModel> model,
                                               std::shared_ptr<IMergeCardFactory> factory,
                                               std::shared_ptr<MergeTutorialModel> tutorial,
                                               std::shared_ptr<SortOrderModel> sortOrder,
                                               std::shared_ptr<ToggleModel> toggle)
    : _view(std::move(view)),
      _model(std::move(model)),
      _factory(std::move(factory)),
      _tutorial(std::move(tutorial)),
      _sortOrder(std::move(sortOrder)),
      _toggle(std::move(toggle)) {
    MergeCardListView* v = _view.Get();
    // With a dependency missing nothing is subscribed, so the presenter stays idle and the
    // handlers never meet a null model.
    if (!v || !_model || !_factory || !_tutorial || !_sortOrder || !_toggle) {
        Engine::Log::Error("The merge list is missing its view or a model");
        return;
    }
    // Skip(1) leaves out the first value delivered, so only later ones open or hide the list. The
    // subscriptions are tied to the view and not to this presenter, so OnVisibilityChanged and
    // SortCards test _disposed themselves.
    Engine::AddTo(_model->Visibility.Skip(1).Subscribe([this](const MergeCardListVisibility& visibility) {
        OnVisibilityChanged(visibility == MergeCardListVisibility::Show);
    }),
                  v);
    Engine::AddTo(_sortOrder->OrderProperty().Subscribe([this](const SortOrder& order) { SortCards(order); }), v);
    Engine::AddTo(_toggle->IsOnProperty().Subscribe([this](const bool& on) { SetDetailButtons(on); }), v);
}

MergeCardListPresenter::~MergeCardListPresenter() {
    Dispose();
}

bool MergeCardListPresenter::IsMergePartner(const MergeCardModel& dragged, const MergeCardModel& candidate) {
    // A card at the end of its chain receives nothing, even if it merges with any card of its
    // level.
    if (candidate.NextLevelCardId <= 0) return false;
    // Example: the dragged card has id 5, level 2 and next level 6, and is not rare; the candidate
    // has id 9, level 2 and next level 10, and merges with its whole level. The ids differ, but
    // candidateJoins holds, and the result is card 6. MergeCardPresenter::Merge picks its result
    // by the same rule, so the two must change together.
    const bool sameCard = candidate.CardId == dragged.CardId;
    const bool draggedJoins = dragged.IsSameLevelMergeable && candidate.Level == dragged.Level && !candidate.IsRare;
    const bool candidateJoins = candidate.IsSameLevelMergeable && candidate.Level == dragged.Level && !dragged.IsRare;
    if (!sameCard && !draggedJoins && !candidateJoins) return false;
    // The receiver becomes the dragged card's next level when it merges with any card of its level, else its own.
    const int resultId = candidate.IsSameLevelMergeable ? dragged.NextLevelCardId : candidate.NextLevelCardId;
    return resultId > 0 && CardData::GetById(resultId) != nullptr;
}

void MergeCardListPresenter::OnVisibilityChanged(bool show) {
    if (_disposed) return;
    if (show) {
        HoldNormalSpeed(true);
        ShowAsync().Forget();
        return;
    }
    // Hiding leaves the cards in place; DestroyCards removes them at the next opening.
    if (MergeCardListView* v = _view.Get()) v->Hide();
    HoldNormalSpeed(false);
}

Engine::Task<void> MergeCardListPresenter::ShowAsync() {
    const Engine::CancellationToken ct = _cts.Token();
    MergeCardListView* view = _view.Get();
    if (!view) co_return;
    // Numbers this opening. If opening 1 is still waiting for a card when opening 2 starts, it
    // later finds 1 != 2, destroys the card it just received and stops, so the two never mix their
    // cards.
    const int opening = ++_openings;
    // The battle normally leaves the scene after each opening; a second one in the same scene starts afresh.
    DestroyCards();
    // A copy, because Show or Hide may replace the model's list during the waits below.
    const std::vector<int> ids = _model->CardIds;
    Engine::Ref<Engine::Transform> root = view->CardRoot();
    int index = 0;
    for (const int id : ids) {
        CardData::Ptr card = CardData::GetById(id);
        if (!card) {
            // A saved deck may name a card the catalogue no longer has: leave it out of the list.
            Engine::Log::Error(fmt::format("The merge list skips card {}, which the catalogue does not know", id));
            // The index does not advance, so ids 7, 99, 8 with 99 unknown give card 7 index 0 and
            // card 8 index 1.
            continue;
        }
        Engine::Task<IMergeCardFactory::Created> create =
            _factory->CreateAsync(MergeCardInitParam(std::move(card), index, root.Get(), {1.0f, 1.0f, 1.0f}), ct);
        IMergeCardFactory::Created created = co_await create;
        // Tested first and through the local token: Dispose cancels it, and the presenter's
        // members must not be read if it is gone by then.
        if (ct.IsCancellationRequested()) co_return;
        if (opening != _openings) {
            if (MergeCardView* stale = created.second.Get()) Engine::Object::Destroy(stale->GetGameObject());
            co_return;
        }
        if (created.first) _cards.push_back({std::move(created.first), created.second});
        ++index;
    }
    // Closed again while the cards were being made: they wait, hidden, for the next opening to replace them.
    if (_model->Visibility.Value() != MergeCardListVisibility::Show) co_return;
    // Handlers may drop cards from the list: walk a copy.
    const std::vector<Card> cards = _cards;
    for (const Card& card : cards) {
        // A weak pointer avoids a cycle, since the model owns State and State holds this handler.
        std::weak_ptr<MergeCardModel> weak = card.Model;
        Engine::DisposablePtr subscription = card.Model->State.Subscribe([this, weak](const MergeCardState& state) {
            if (auto model = weak.lock()) OnCardStateChanged(model, state);
        });
        // The subscription lives as long as the card's view; without a view there is nothing to
        // tie it to.
        if (MergeCardView* cardView = card.View.Get())
            Engine::AddTo(subscription, cardView);
        else
            subscription->Dispose();
    }
    // The order may have changed while the list was incomplete, so the full list is sorted before
    // it is shown.
    SortCards(_sortOrder->Order());
    if (MergeCardListView* v = _view.Get()) v->Show([this] { Close(); });
    // The callback captures the tutorial model itself and so does not depend on this presenter
    // being alive.
    std::shared_ptr<MergeTutorialModel> tutorial = _tutorial;
    ProgressTimer::Start(kTutorialDelaySeconds, ct, nullptr, [tutorial] { tutorial->Show(); });
    RefreshMergeableMarks().Forget();
    // The switch may have reported its value before these cards existed, so it is applied to them
    // now.
    SetDetailButtons(_toggle->IsOn());
}

void MergeCardListPresenter::OnCardStateChanged(const std::shared_ptr<MergeCardModel>& source, MergeCardState state) {
    if (_disposed) return;
    CleanUp();
    // Each state set comes back here: walk a copy.
    const std::vector<Card> cards = _cards;
    // Ends the drag for the whole list, the dragged card included. Setting Idling calls this
    // method again for each card, and those inner calls go no further than the MergeSrc test
    // below.
    if (state == MergeCardState::MergeEnd) {
        for (const Card& card : cards) card.Model->State.SetValue(MergeCardState::Idling);
        RefreshMergeableMarks().Forget();
        return;
    }
    // Only the start of a drag changes other cards. The MergeDst and MergeDisable set below come
    // back and return here, which ends the recursion.
    if (state != MergeCardState::MergeSrc) return;
    for (const Card& card : cards) {
        // The dragged card shares its own id, so without this test it could become its own
        // receiver.
        if (card.Model == source) continue;
        if (IsMergePartner(*source, *card.Model))
            card.Model->SetMergeDst();
        else
            card.Model->SetMergeDisable();
    }
}

Engine::Task<void> MergeCardListPresenter::RefreshMergeableMarks() {
    const Engine::CancellationToken ct = _cts.Token();
    // When a drop reports MergeEnd, the dragged card's object has only just been sent for
    // destruction. Waiting a frame lets CleanUp drop its model once that is disposed.
    co_await Engine::Async::NextFrame(ct);
    if (_disposed) co_return;
    CleanUp();
    std::vector<MergeCardModel*> sameLevel;
    std::vector<MergeCardModel*> candidates;
    for (const Card& card : _cards) {
        if (card.Model->IsSameLevelMergeable) sameLevel.push_back(card.Model.get());
        // Cards at the end of their chain join no group, so their marks are left as they are.
        if (card.Model->NextLevelCardId > 0) candidates.push_back(card.Model.get());
    }
    // Groups by id in order of first appearance.
    std::vector<std::vector<MergeCardModel*>> groups;
    for (MergeCardModel* candidate : candidates) {
        auto group = std::find_if(groups.begin(), groups.end(),
                                  [candidate](const auto& g) { return g.front()->CardId == candidate->CardId; });
        if (group == groups.end())
            groups.push_back({candidate});
        else
            group->push_back(candidate);
    }
    // Each group is judged as a whole: ids 5, 5, 8 form {5, 5} and {8}, and the first has a
    // partner by its size alone. The marks are set only after all groups are judged.
    std::vector<MergeCardModel*> withPartner;
    std::vector<MergeCardModel*> withoutPartner;
    for (const auto& group : groups) {
        std::vector<MergeCardModel*>& into =
            HasMergePartner(group, candidates, sameLevel) ? withPartner : withoutPartner;
        into.insert(into.end(), group.begin(), group.end());
    }
    for (MergeCardModel* card : withPartner) card->SetMergeable(true);
    for (MergeCardModel* card : withoutPartner) card->SetMergeable(false);
    // A merge replaces the card's face, so the switch's value is sent again; the model notifies
    // even when it is unchanged.
    SetDetailButtons(_toggle->IsOn());
}

void MergeCardListPresenter::SortCards(SortOrder order) {
    if (_disposed) return;
    CleanUp();
    const CardEntryComparer comparer(order == SortOrder::Ascending);
    // Stable, so cards that compare equal, such as copies of one card, keep their relative order.
    std::stable_sort(_cards.begin(), _cards.end(), [&comparer](const Card& x, const Card& y) {
        return comparer(x.Model->Entry(), y.Model->Entry());
    });
    // The position in _cards becomes the sibling index, which keeps the stored order and the
    // displayed order the same.
    for (size_t i = 0; i < _cards.size(); ++i) _cards[i].Model->SetSiblingIndex(static_cast<int>(i));
}

void MergeCardListPresenter::SetDetailButtons(bool visible) {
    // Disposed cards are stepped over, not removed, so _cards keeps its contents here.
    for (const Card& card : _cards)
        if (!card.Model->IsDisposed()) card.Model->SetDetailButtonVisible(visible);
}

void MergeCardListPresenter::Close() {
    if (_disposed) return;
    std::vector<int> ids;
    ids.reserve(_cards.size());
    // Ids are collected in display order, and a merged card counts once under its new id: two
    // cards 5 merged into 6 give a single 6.
    for (const Card& card : _cards)
        if (!card.Model->IsDisposed()) ids.push_back(card.Model->CardId);
    // The visibility change leads to OnVisibilityChanged, which hides the window and releases the
    // game speed.
    _model->Hide(std::move(ids));
}

void MergeCardListPresenter::CleanUp() {
    std::erase_if(_cards, [](const Card& card) { return !card.Model || card.Model->IsDisposed(); });
}

void MergeCardListPresenter::DestroyCards() {
    for (const Card& card : _cards)
        if (MergeCardView* view = card.View.Get()) Engine::Object::Destroy(view->GetGameObject());
    _cards.clear();
}

void MergeCardListPresenter::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _cts.Cancel();
    _cts.Dispose();
    // If the list is disposed while open, no hide will follow, so the speed is released here.
    HoldNormalSpeed(false);
}

void MergeCardListPresenter::HoldNormalSpeed(bool hold) {
    // Keeps pushes and pops paired: two shows in a row push once, and a hide without a show pops
    // nothing.
    if (_holdsNormalSpeed == hold) return;
    _holdsNormalSpeed = hold;
    if (hold)
        GameTimeScale::PushNormalSpeed();
    else
        GameTimeScale::PopNormalSpeed();
}
