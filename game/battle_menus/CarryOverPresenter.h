#pragma once

#include <memory>
#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/di/Deps.h"
#include "engine/reactive/Disposable.h"
#include "game/battle_menus/CarryOverModel.h"
#include "game/cards/SortOrder.h"

class BattlePlayTimeCounter;
class CarryOverView;
class ISelectCardFactory;
class PlayTimeCounter;
class SaveDataService;
class SelectCardModel;
class SortOrderModel;
class ToggleModel;

// Lists the deck's cards when the selection opens and keeps the model's choice in step with the cards: with the
// keep count reached, every other card is disabled and shows its selling price. The restart goes through only
// with exactly the keep count chosen; a rewarded ad raises the keep count by one, up to the number of cards.
class CarryOverPresenter : public Engine::IDisposable {
public:
    static constexpr Engine::Vector3 kCardScale{1.0f, 1.0f, 1.0f};

    using Dependencies = Engine::Deps<Engine::Ref<CarryOverView>, CarryOverModel, ISelectCardFactory, SortOrderModel,
                                      ToggleModel, PlayTimeCounter, BattlePlayTimeCounter, SaveDataService>;
    CarryOverPresenter(Engine::Ref<CarryOverView> view, std::shared_ptr<CarryOverModel> model,
                       std::shared_ptr<ISelectCardFactory> selectCardFactory, std::shared_ptr<SortOrderModel> sortOrder,
                       std::shared_ptr<ToggleModel> toggle, std::shared_ptr<PlayTimeCounter> playTimeCounter,
                       std::shared_ptr<BattlePlayTimeCounter> battlePlayTimeCounter,
                       std::shared_ptr<SaveDataService> saveDataService);
    ~CarryOverPresenter() override;
    CarryOverPresenter(const CarryOverPresenter&) = delete;
    CarryOverPresenter& operator=(const CarryOverPresenter&) = delete;

    // The listed cards, in display order once sorted.
    const std::vector<std::shared_ptr<SelectCardModel>>& Cards() const { return _cards; }
    void Dispose() override;

private:
    void OnStateChanged(CarryOverState state);
    Engine::Task<void> ShowAsync(Engine::CancellationToken ct);
    void OnRestart();
    void OnKeepAd();
    void OnKeepAdRewarded();
    void HideKeepAdButtonIfAllKept();
    void SortCards(SortOrder order);
    void SetDetailButtons();

    Engine::Ref<CarryOverView> _view;
    std::shared_ptr<CarryOverModel> _model;
    std::shared_ptr<ISelectCardFactory> _selectCardFactory;
    std::shared_ptr<SortOrderModel> _sortOrder;
    std::shared_ptr<ToggleModel> _toggle;
    std::shared_ptr<PlayTimeCounter> _playTimeCounter;
    std::shared_ptr<BattlePlayTimeCounter> _battlePlayTimeCounter;
    std::shared_ptr<SaveDataService> _saveDataService;
    Engine::CancellationTokenSource _cancellationTokenSource;
    std::vector<std::shared_ptr<SelectCardModel>> _cards;
    // The deck's cards the catalogue knows: the most that can be kept.
    int _keepableCount = 0;
    bool _holdsNormalSpeed = false;
    bool _disposed = false;
};
