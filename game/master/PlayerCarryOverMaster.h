/*
 * Declares the growth table that gives a card count and a price for each level, with loading and
 * lookup inherited from MasterTable.
 */
#pragma once

#include <tuple>

#include "game/master/MasterTable.h"

struct PlayerCarryOverMasterRow {
    int ID = 0;
    int Level = 0;
    int Count = 0;
    int Price = 0;

    // A row that leaves out one of these keys keeps the zero set above.
    static auto JsonMembers() {
        using R = PlayerCarryOverMasterRow;
        return std::tuple{Engine::JsonMember("ID", &R::ID), Engine::JsonMember("Level", &R::Level),
                          Engine::JsonMember("Count", &R::Count), Engine::JsonMember("Price", &R::Price)};
    }
};

// Carry-over growth levels (ID = level): cards kept after a game over.
class PlayerCarryOverMaster : public MasterTable<PlayerCarryOverMaster, PlayerCarryOverMasterRow> {
public:
    static constexpr std::string_view TableName = "PlayerCarryOverMaster";
};
