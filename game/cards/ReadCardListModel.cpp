/*
 * Returns the shared list, or a static empty one so the reference stays valid.
 */
#include "game/cards/ReadCardListModel.h"

const std::vector<int>& ReadCardListModel::CardIds() const {
    static const std::vector<int> kNone;
    return _cardIds ? *_cardIds : kNone;
}
