#pragma once

#include <memory>
#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/reactive/Disposable.h"
#include "game/cards/MergeCardState.h"
#include "game/cards/SortOrder.h"

class IMergeCardFactory;
class MergeCardListModel;
class MergeCardListView;
class MergeCardModel;
class MergeCardView;
class MergeTutorialModel;
class SortOrderModel;
class ToggleModel;

// The merge list: one merge card per deck card, in the list's sort order. While a card is dragged it marks the
// cards that may receive it; between drags it marks the cards that have a partner. Closing hands the cards that
// are left back to the battle. The game runs at normal speed while the list is open.
class MergeCardListPresenter : public Engine::IDisposable {
public:
    struct Card {
        std::shared_ptr<MergeCardModel> Model;
        Engine::Ref<MergeCardView> View;
    };

    using Dependencies = Engine::Deps<Engine::Ref<MergeCardListView>, MergeCardListModel, IMergeCardFactory,
                                      MergeTutorialModel, SortOrderModel, ToggleModel>;
    MergeCardListPresenter(Engine::Ref<MergeCardListView> view, std::shared_ptr<MergeCardListModel> model,
                           std::shared_ptr<IMergeCardFactory> factory, std::shared_ptr<MergeTutorialModel> tutorial,
                           std::shared_ptr<SortOrderModel> sortOrder, std::shared_ptr<ToggleModel> toggle);
    ~MergeCardListPresenter() override;
    MergeCardListPresenter(const MergeCardListPresenter&) = delete;
    MergeCardListPresenter& operator=(const MergeCardListPresenter&) = delete;

    // Whether `candidate` may receive `dragged`: it must merge into a card of the catalogue.
    static bool IsMergePartner(const MergeCardModel& dragged, const MergeCardModel& candidate);

    // The cards of the open list in display order, merged-away cards included until the next clean-up.
    const std::vector<Card>& Cards() const { return _cards; }
    void Dispose() override;

private:
    void OnVisibilityChanged(bool show);
    Engine::Task<void> ShowAsync();
    void OnCardStateChanged(const std::shared_ptr<MergeCardModel>& source, MergeCardState state);
    Engine::Task<void> RefreshMergeableMarks();
    void SortCards(SortOrder order);
    void SetDetailButtons(bool visible);
    void Close();
    // Drops the cards merged away.
    void CleanUp();
    void DestroyCards();
    void HoldNormalSpeed(bool hold);

    Engine::Ref<MergeCardListView> _view;
    std::shared_ptr<MergeCardListModel> _model;
    std::shared_ptr<IMergeCardFactory> _factory;
    std::shared_ptr<MergeTutorialModel> _tutorial;
    std::shared_ptr<SortOrderModel> _sortOrder;
    std::shared_ptr<ToggleModel> _toggle;
    Engine::CancellationTokenSource _cts;
    std::vector<Card> _cards;
    // A later opening ends the making of an earlier one's cards.
    int _openings = 0;
    // The normal speed is held only between a show and its hide.
    bool _holdsNormalSpeed = false;
    bool _disposed = false;
};
