#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "game/cards/CardEntryComparer.h"
#include "game/cards/SortOrder.h"

// Orders a list of card models (anything with Entry() and SetSiblingIndex) by the card lists' order and gives
// each its new place, so the layout follows.
template <class Model>
void SortCardModels(std::vector<std::shared_ptr<Model>>& cards, SortOrder order) {
    const CardEntryComparer comparer(order == SortOrder::Ascending);
    std::stable_sort(cards.begin(), cards.end(),
                     [&comparer](const std::shared_ptr<Model>& x, const std::shared_ptr<Model>& y) {
                         return comparer(x->Entry(), y->Entry());
                     });
    for (size_t i = 0; i < cards.size(); ++i) cards[i]->SetSiblingIndex(static_cast<int>(i));
}
