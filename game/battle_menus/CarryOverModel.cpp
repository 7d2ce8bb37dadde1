/*
 * Tracks which deck cards are kept, against a limit, and publishes the progress as a state.
 * StartSelection sets the deck first; each later pick, removal or raised limit then recomputes the
 * state from the two counts.
 */
#include "game/battle_menus/CarryOverModel.h"

#include <algorithm>

void CarryOverModel::StartSelection(std::vector<int> deckCardIds) {
    _deckCardIds = std::move(deckCardIds);
    const int deckSize = static_cast<int>(_deckCardIds.size());
    // Lowers the limit but does not raise it: with a limit of 5, a deck of 3 gives 3 and a deck of
    // 8 leaves 5.
    if (deckSize < MaxKeepCount.Value()) MaxKeepCount.SetValue(deckSize);
    State.SetValue(CarryOverState::Show);
    State.SetValue(CarryOverState::Selecting);
}

std::vector<int> CarryOverModel::GetUnselectedCardIds() const {
    std::vector<int> unselected = _deckCardIds;
    for (const int id : SelectedCardIds) {
        const auto it = std::find(unselected.begin(), unselected.end(), id);
        // Removes one copy per kept id, so deck 7, 7, 9 with 7 kept returns 7, 9.
        if (it != unselected.end()) unselected.erase(it);
    }
    return unselected;
}

void CarryOverModel::SelectCard(int cardId) {
    SelectedCardIds.push_back(cardId);
    SelectedCount.SetValue(SelectedCount.Value() + 1);
    ApplyStateRule();
}

void CarryOverModel::UnselectCard(int cardId) {
    const auto it = std::find(SelectedCardIds.begin(), SelectedCardIds.end(), cardId);
    // The count follows the kept ids: an id that was never kept must not free a slot.
    if (it == SelectedCardIds.end()) return;
    SelectedCardIds.erase(it);
    SelectedCount.SetValue(std::max(0, SelectedCount.Value() - 1));
    ApplyStateRule();
}

void CarryOverModel::AddKeepCount() {
    MaxKeepCount.SetValue(MaxKeepCount.Value() + 1);
    ApplyStateRule();
}

void CarryOverModel::ApplyStateRule() {
    // With 3 of 3 kept the state is AllSelected; AddKeepCount makes the limit 4 and it returns to
    // Selecting.
    State.SetValue(SelectedCount.Value() >= MaxKeepCount.Value() ? CarryOverState::AllSelected
                                                                 : CarryOverState::Selecting);
}

void CarryOverModel::Dispose() {
    State.Dispose();
    SelectedCount.Dispose();
    MaxKeepCount.Dispose();
}
