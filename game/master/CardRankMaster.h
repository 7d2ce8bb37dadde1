/*
 * Declares the experience row of each card rank and its JSON names.
 */
#pragma once

#include <tuple>

#include "game/master/MasterTable.h"

struct CardRankMasterRow {
    int ID = 0;
    // Stays 0 when a row leaves it out; such a gap is logged at load.
    int Exp = 0;

    static auto JsonMembers() {
        using R = CardRankMasterRow;
        return std::tuple{Engine::JsonMember("ID", &R::ID), Engine::JsonMember("Exp", &R::Exp)};
    }
};

// Experience needed to reach each card rank (ID = rank).
class CardRankMaster : public MasterTable<CardRankMaster, CardRankMasterRow> {
public:
    static constexpr std::string_view TableName = "CardRankMaster";
};
