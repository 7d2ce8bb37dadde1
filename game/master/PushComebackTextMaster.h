/*
 * Declares the table that gives each comeback notification its title and message, loaded and
 * looked up through MasterTable.
 */
#pragma once

#include <string>
#include <tuple>

#include "game/master/MasterTable.h"

struct PushComebackTextMasterRow {
    int ID = 0;
    // Both fields hold text ids, not the wording itself; one left out of the JSON stays an empty
    // string.
    std::string TitleTextId;
    std::string MessageTextId;

    static auto JsonMembers() {
        using R = PushComebackTextMasterRow;
        return std::tuple{Engine::JsonMember("ID", &R::ID), Engine::JsonMember("TitleTextId", &R::TitleTextId),
                          Engine::JsonMember("MessageTextId", &R::MessageTextId)};
    }
};

// Titles and messages of the comeback notifications (message text ids).
class PushComebackTextMaster : public MasterTable<PushComebackTextMaster, PushComebackTextMasterRow> {
public:
    static constexpr std::string_view TableName = "PushComebackTextMaster";
};
