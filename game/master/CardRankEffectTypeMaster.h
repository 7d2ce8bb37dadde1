/*
 * Declares the rows that pair a rank bonus kind with its display text, and the JSON names they are
 * read under.
 */
#pragma once

#include <string>
#include <tuple>

#include "game/master/CardDefs.h"
#include "game/master/MasterTable.h"

struct CardRankEffectTypeMasterRow {
    int ID = 0;
    // Read from JSON under its own name, separately from ID, so the two need not match.
    CardRankEffectKind RankEffectType{};
    std::string TextLabel;

    static auto JsonMembers() {
        using R = CardRankEffectTypeMasterRow;
        return std::tuple{Engine::JsonMember("ID", &R::ID), Engine::JsonMember("RankEffectType", &R::RankEffectType),
                          Engine::JsonMember("TextLabel", &R::TextLabel)};
    }
};

// Display text of each rank bonus kind.
class CardRankEffectTypeMaster : public MasterTable<CardRankEffectTypeMaster, CardRankEffectTypeMasterRow> {
public:
    static constexpr std::string_view TableName = "CardRankEffectTypeMaster";
};
