/*
 * Declares the table that says after how many days each comeback notification is due, loaded and
 * looked up through MasterTable.
 */
#pragma once

#include <tuple>

#include "game/master/MasterTable.h"

struct PushComebackMasterRow {
    int ID = 0;
    // A row without this key reads as 0 days.
    int ElapsedDays = 0;

    static auto JsonMembers() {
        using R = PushComebackMasterRow;
        return std::tuple{Engine::JsonMember("ID", &R::ID), Engine::JsonMember("ElapsedDays", &R::ElapsedDays)};
    }
};

// One comeback notification per row, due ElapsedDays from the start.
class PushComebackMaster : public MasterTable<PushComebackMaster, PushComebackMasterRow> {
public:
    static constexpr std::string_view TableName = "PushComebackMaster";
};
