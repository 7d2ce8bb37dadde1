/*
 * Passes card ids between the list and its user, replacing the whole id list on each call.
 */
#include "game/cards/MergeCardListModel.h"

void MergeCardListModel::Show(std::vector<int> cardIds) {
    CardIds = std::move(cardIds);
    Visibility.SetValue(MergeCardListVisibility::Show);
}

void MergeCardListModel::Hide(std::vector<int> cardIds) {
    CardIds = std::move(cardIds);
    Visibility.SetValue(MergeCardListVisibility::Hide);
}
