/*
 * Carries the offer to the window and the pick back. Listeners react to Visibility and read the
 * candidates themselves, so the list has to be in place first.
 */
#include "game/battle_menus/CardPickupModel.h"

#include <string>

#include "engine/core/Log.h"

void CardPickupModel::ShowCandidates(std::vector<int> cardIds, bool rare, bool bonus) {
    // Stored before Visibility changes, as the presenter reads the list while that change is being
    // published.
    CandidateCardIds = std::move(cardIds);
    Visibility.SetValue(bonus  ? CardPickupVisibility::ShowForBonus
                        : rare ? CardPickupVisibility::ShowForRare
                               : CardPickupVisibility::Show);
}

void CardPickupModel::NotifyPicked(int index, Engine::Vector3 position, Engine::Vector3 scale) {
    // With three candidates, 0 to 2 pass; -1 and 3 are refused.
    if (index < 0 || index >= static_cast<int>(CandidateCardIds.size())) {
        Engine::Log::Error("Card pickup: no candidate at index " + std::to_string(index) + " of " +
                           std::to_string(CandidateCardIds.size()));
        return;
    }
    PickedCard.OnNext({CandidateCardIds[static_cast<size_t>(index)], position, scale});
}

void CardPickupModel::Dispose() {
    Visibility.Dispose();
    PickedCard.Dispose();
}
