/*
 * Declares the table of base hit points and power, read through the lookups of MasterTable.
 */
#pragma once

#include <tuple>

#include "game/master/MasterTable.h"

struct PlayerMasterRow {
    int ID = 0;
    int Hp = 0;
    float Power = 0.0f;

    static auto JsonMembers() {
        using R = PlayerMasterRow;
        return std::tuple{Engine::JsonMember("ID", &R::ID), Engine::JsonMember("Hp", &R::Hp),
                          Engine::JsonMember("Power", &R::Power)};
    }
};

// The player's base values; the game reads row 0.
class PlayerMaster : public MasterTable<PlayerMaster, PlayerMasterRow> {
public:
    // Starts the lookup errors, as in "PlayerMaster: no row with ID 5".
    static constexpr std::string_view TableName = "PlayerMaster";
};
