#pragma once

#include <memory>
#include <vector>

#include "game/master/CardDefs.h"
#include "game/master/CardRankEffectMaster.h"

// One bonus a card gains at a rank step, from a CardRankEffectMaster row. The catalogue of all of them is built
// once at the end of the master load; records are shared and never change.
class CardRankEffectData {
public:
    using Ptr = std::shared_ptr<const CardRankEffectData>;

    int Id = 0;
    int CardId = 0;
    CardRankEffectKind RankEffectType{};
    int Value1 = 0;
    int Value2 = 0;

    // Rebuilds the catalogue from the table in row order. A missing table throws MasterDataError.
    static void Initialize(const CardRankEffectMaster* master);
    static Ptr CreateFromRow(const CardRankEffectMaster::Row* row);
    // A fresh list of the card's rank bonuses in table order (rank r unlocks the first r); empty when it has none.
    static std::vector<Ptr> GetByCardId(int cardId);
    static const std::vector<Ptr>& AllRankEffects() { return _allRankEffects; }

private:
    static inline std::vector<Ptr> _allRankEffects;
};
