/*
 * Ranks two cards by group, level and id, each key deciding only when those before it tie.
 */
#include "game/cards/CardEntryComparer.h"

namespace {

bool SortsLast(const CardEntry& e) {
    // Both range ends count as plain: rare cards 159 and 168 give false, 158 and 169 give true.
    return e.IsRare &&
           (e.CardId < CardEntryComparer::kPlainRareFirstId || e.CardId > CardEntryComparer::kPlainRareLastId);
}

int Order(int a, int b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

int CardEntryComparer::Compare(const CardEntry& x, const CardEntry& y) const {
    int result = Order(SortsLast(x) ? 1 : 0, SortsLast(y) ? 1 : 0);
    if (result == 0) result = Order(x.Level, y.Level);
    if (result == 0) result = Order(x.CardId, y.CardId);
    return _ascending ? result : -result;
}
