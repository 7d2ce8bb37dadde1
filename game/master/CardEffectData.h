#pragma once

#include <memory>
#include <vector>

#include "game/master/CardDefs.h"
#include "game/master/CardEffectMaster.h"

// One effect a card has whenever it is played, from a CardEffectMaster row. The catalogue of all of them is built
// once at the end of the master load; records are shared and never change.
class CardEffectData {
public:
    using Ptr = std::shared_ptr<const CardEffectData>;

    int Id = 0;
    int CardId = 0;
    CardEffectKind EffectType{};
    int Value1 = 0;
    int Value2 = 0;

    // Rebuilds the catalogue from the table in row order. A missing table throws MasterDataError.
    static void Initialize(const CardEffectMaster* master);
    static Ptr CreateFromRow(const CardEffectMaster::Row* row);
    // A fresh list of the card's effects in table order; empty when it has none.
    static std::vector<Ptr> GetByCardId(int cardId);
    static const std::vector<Ptr>& AllEffects() { return _allEffects; }

private:
    static inline std::vector<Ptr> _allEffects;
};
