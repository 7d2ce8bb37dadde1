/*
 * Declares the growth table that gives the hit points and price of each level, with loading and
 * lookup inherited from MasterTable.
 */
#pragma once

#include <tuple>

#include "game/master/MasterTable.h"

struct PlayerHpMasterRow {
    int ID = 0;
    int Level = 0;
    int Hp = 0;
    int Price = 0;

    static auto JsonMembers() {
        using R = PlayerHpMasterRow;
        // MissingMembers reports absent keys in the order listed here.
        return std::tuple{Engine::JsonMember("ID", &R::ID), Engine::JsonMember("Level", &R::Level),
                          Engine::JsonMember("Hp", &R::Hp), Engine::JsonMember("Price", &R::Price)};
    }
};

// Maximum HP growth levels (ID = level).
class PlayerHpMaster : public MasterTable<PlayerHpMaster, PlayerHpMasterRow> {
public:
    static constexpr std::string_view TableName = "PlayerHpMaster";
};
