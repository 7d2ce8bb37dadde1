#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/di/Deps.h"
#include "engine/reactive/Disposable.h"
#include "game/battle_menus/CardPickupModel.h"
#include "game/master/CardData.h"

class BattlePhaseModel;
class BattlePlayTimeCounter;
class CardPickupView;
class ISelectCardFactory;
class PlayTimeCounter;
class ReadCardListModel;
class SaveDataService;
class SelectCardModel;
class SelectCardView;
class ToggleModel;

// Shows the candidates the battle flow chose as selectable cards and hands the one confirmed back through the
// model, with where its card stood. While the window is open the battle runs at normal speed. A showing with no
// card to show closes (Hide) without a pick, so the flow can go on.
class CardPickupPresenter : public Engine::IDisposable {
public:
    static constexpr Engine::Vector3 kScaleThree{1.5f, 1.5f, 1.5f};
    static constexpr Engine::Vector3 kScaleOther{1.25f, 1.25f, 1.25f};
    // The candidate the flow offers locked, behind its unlock ad.
    static constexpr int kLockedIndex = 3;

    using Card = std::pair<std::shared_ptr<SelectCardModel>, Engine::Ref<SelectCardView>>;
    using Dependencies =
        Engine::Deps<Engine::Ref<CardPickupView>, CardPickupModel, ReadCardListModel, ISelectCardFactory,
                     BattlePhaseModel, PlayTimeCounter, BattlePlayTimeCounter, SaveDataService, ToggleModel>;
    CardPickupPresenter(Engine::Ref<CardPickupView> view, std::shared_ptr<CardPickupModel> model,
                        std::shared_ptr<ReadCardListModel> readCardListModel,
                        std::shared_ptr<ISelectCardFactory> selectCardFactory,
                        std::shared_ptr<BattlePhaseModel> battlePhaseModel,
                        std::shared_ptr<PlayTimeCounter> playTimeCounter,
                        std::shared_ptr<BattlePlayTimeCounter> battlePlayTimeCounter,
                        std::shared_ptr<SaveDataService> saveDataService, std::shared_ptr<ToggleModel> toggleModel);
    ~CardPickupPresenter() override;
    CardPickupPresenter(const CardPickupPresenter&) = delete;
    CardPickupPresenter& operator=(const CardPickupPresenter&) = delete;

    // The shown candidates in display order; empty while none are shown.
    const std::vector<Card>& Cards() const;
    // -1 until a card is tapped in this showing.
    int SelectedIndex() const { return _selectedIndex; }
    void Dispose() override;

private:
    // A candidate the catalogue knows, with its place in the flow's list.
    struct Candidate {
        CardData::Ptr card;
        int offeredIndex;
    };

    void OnVisibilityChanged(CardPickupVisibility visibility);
    // The showing; one that fails closes the pickup (Hide) without a pick.
    Engine::Task<void> ShowOrCloseAsync(bool rare, bool bonus, int showing);
    Engine::Task<void> ShowAsync(bool rare, bool bonus, int showing);
    Engine::Task<void> CreateCardsAsync(std::vector<Candidate> candidates, int showing);
    bool HasAnyCard() const;
    bool IsAdOffered() const;
    void OnCardClicked(int index);
    void OnCardStateChanged();
    bool OnOk();
    void HideWindow();
    void OnCardList();
    void OnRewardedAd();
    void LevelUpCandidates();
    void ApplyDetailToggle(bool on);
    void HoldNormalSpeed(bool hold);

    Engine::Ref<CardPickupView> _view;
    std::shared_ptr<CardPickupModel> _model;
    std::shared_ptr<ReadCardListModel> _readCardListModel;
    std::shared_ptr<ISelectCardFactory> _selectCardFactory;
    std::shared_ptr<BattlePhaseModel> _battlePhaseModel;
    std::shared_ptr<PlayTimeCounter> _playTimeCounter;
    std::shared_ptr<BattlePlayTimeCounter> _battlePlayTimeCounter;
    std::shared_ptr<SaveDataService> _saveDataService;
    std::shared_ptr<ToggleModel> _toggleModel;
    Engine::CancellationTokenSource _cts;
    // None while no candidates are shown.
    std::optional<std::vector<Card>> _cards;
    int _selectedIndex = -1;
    // Counts showings and hidings, so a sequence left behind by a newer one stops.
    int _showing = 0;
    bool _holdsNormalSpeed = false;
    bool _disposed = false;
};
