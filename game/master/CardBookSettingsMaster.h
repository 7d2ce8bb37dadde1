/*
 * Describes the card book settings row and pairs its JSON keys with the row's members.
 */
#pragma once

#include <tuple>

#include "game/master/MasterTable.h"

struct CardBookSettingsMasterRow {
    int ID = 0;
    // One price for the whole row: it carries no rank or card column that could vary it.
    int EnhancePrice = 0;

    static auto JsonMembers() {
        using R = CardBookSettingsMasterRow;
        return std::tuple{Engine::JsonMember("ID", &R::ID), Engine::JsonMember("EnhancePrice", &R::EnhancePrice)};
    }
};

// Card book settings; the game reads row 0.
class CardBookSettingsMaster : public MasterTable<CardBookSettingsMaster, CardBookSettingsMasterRow> {
public:
    static constexpr std::string_view TableName = "CardBookSettingsMaster";
};
