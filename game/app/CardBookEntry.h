#pragma once

#include "engine/reactive/ReactiveProperty.h"
#include "game/master/CardDefs.h"

// One card's book state, shared with the screens that show it. Changing it does not change the saved arrays:
// CardBookSaveData::StoreEntry copies it back.
class CardBookEntry {
public:
    CardBookEntry(int cardId, CardCategory category, int rank, int exp, bool isOwned)
        : Rank(rank), CardId(cardId), Exp(exp), IsOwned(isOwned), Category(category) {}

    Engine::ReactiveProperty<int> Rank;
    int CardId;
    int Exp;
    bool IsOwned;
    CardCategory Category;
};
