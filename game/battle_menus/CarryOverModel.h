#pragma once

#include <vector>

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"

enum class CarryOverState : int {
    Show = 0,
    Hide = 1,
    Selecting = 2,
    AllSelected = 3,
    Restart = 4,
};

// The cards the player keeps after a game over. The deck may hold one id several times; every operation works
// on occurrences, so keeping one copy of an id leaves the other copy among the cards to sell.
class CarryOverModel : public Engine::IDisposable {
public:
    static constexpr int kUnsetMaxKeepCount = 99;

    CarryOverModel() = default;
    CarryOverModel(const CarryOverModel&) = delete;
    CarryOverModel& operator=(const CarryOverModel&) = delete;

    // In the order chosen.
    std::vector<int> SelectedCardIds;
    Engine::ReactiveProperty<CarryOverState> State{CarryOverState::Hide};
    Engine::ReactiveProperty<int> SelectedCount{0};
    // How many cards must be kept.
    Engine::ReactiveProperty<int> MaxKeepCount{kUnsetMaxKeepCount};

    const std::vector<int>& DeckCardIds() const { return _deckCardIds; }

    // Taken as it is.
    void SetMaxKeepCount(int count) { MaxKeepCount.SetValue(count); }
    // Opens the selection; a deck smaller than the keep count lowers it to the deck's size.
    void StartSelection(std::vector<int> deckCardIds);
    // A new list: the deck less one occurrence of each kept id, in deck order.
    std::vector<int> GetUnselectedCardIds() const;
    void SelectCard(int cardId);
    // Nothing when the id is not among the kept ones.
    void UnselectCard(int cardId);
    // One more card may be kept (a granted ad).
    void AddKeepCount();
    void Dispose() override;

private:
    void ApplyStateRule();

    std::vector<int> _deckCardIds;
};
