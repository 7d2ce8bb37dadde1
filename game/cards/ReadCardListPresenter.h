#pragma once

#include <memory>
#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/reactive/Disposable.h"
#include "game/cards/SortOrder.h"

class IReadCardFactory;
class ReadCardListModel;
class ReadCardListView;
class ReadCardModel;
class SortOrderModel;
class ToggleModel;

// Opens the deck list on the deck as it stands: one card face per deck card in the list's sort order, the detail
// buttons as the scene's switch says. The battle stands still while the list is open.
class ReadCardListPresenter : public Engine::IDisposable {
public:
    using Dependencies =
        Engine::Deps<Engine::Ref<ReadCardListView>, ReadCardListModel, IReadCardFactory, SortOrderModel, ToggleModel>;
    ReadCardListPresenter(Engine::Ref<ReadCardListView> view, std::shared_ptr<ReadCardListModel> model,
                          std::shared_ptr<IReadCardFactory> factory, std::shared_ptr<SortOrderModel> sortOrder,
                          std::shared_ptr<ToggleModel> toggle);
    ~ReadCardListPresenter() override;
    ReadCardListPresenter(const ReadCardListPresenter&) = delete;
    ReadCardListPresenter& operator=(const ReadCardListPresenter&) = delete;

    // The cards of the open list, in display order.
    const std::vector<std::shared_ptr<ReadCardModel>>& Cards() const { return _cards; }
    void Dispose() override;

private:
    void OnVisibilityChanged(bool show);
    Engine::Task<void> OpenAsync();
    void SortCards(SortOrder order);
    void SetDetailButtons(bool visible);
    // Pauses the combat and card clocks and runs the game at normal speed, or gives both back.
    void HoldBattle(bool hold);

    Engine::Ref<ReadCardListView> _view;
    std::shared_ptr<ReadCardListModel> _model;
    std::shared_ptr<IReadCardFactory> _factory;
    std::shared_ptr<SortOrderModel> _sortOrder;
    std::shared_ptr<ToggleModel> _toggle;
    Engine::CancellationTokenSource _cts;
    std::vector<std::shared_ptr<ReadCardModel>> _cards;
    // The clocks and the speed are held only between a show and its hide.
    bool _holdsBattle = false;
    bool _disposed = false;
};
