/*
 * Declares the row layout of the rank bonus table and its JSON names; CardRankEffectData copies
 * each row into a record.
 */
#pragma once

#include <tuple>

#include "game/master/CardDefs.h"
#include "game/master/MasterTable.h"

struct CardRankEffectMasterRow {
    // Identifies the row, not the rank: the rank step follows from the row's place among those
    // with the same CardId.
    int ID = 0;
    int CardId = 0;
    CardRankEffectKind RankEffectType{};
    int Value1 = 0;
    int Value2 = 0;

    // A field without an entry here would keep its initial value.
    static auto JsonMembers() {
        using R = CardRankEffectMasterRow;
        return std::tuple{Engine::JsonMember("ID", &R::ID), Engine::JsonMember("CardId", &R::CardId),
                          Engine::JsonMember("RankEffectType", &R::RankEffectType),
                          Engine::JsonMember("Value1", &R::Value1), Engine::JsonMember("Value2", &R::Value2)};
    }
};

// Rank bonuses; a card's rows in table order are its rank steps.
class CardRankEffectMaster : public MasterTable<CardRankEffectMaster, CardRankEffectMasterRow> {
public:
    static constexpr std::string_view TableName = "CardRankEffectMaster";
};
