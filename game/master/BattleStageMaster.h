/*
 * Describes one wave of a stage and pairs its JSON keys with the row's members.
 */
#pragma once

#include <string>
#include <tuple>

#include "game/master/MasterTable.h"

// BattleStageMCMaster uses this row type too, so a column added or renamed here changes the layout
// of both tables.
struct BattleStageMasterRow {
    int ID = 0;
    int AreaId = 0;
    int StageId = 0;
    int WaveNo = 0;
    // Kept as the raw text of the column; nothing in the row splits or checks it.
    std::string Enemies;
    bool IsBoss = false;

    static auto JsonMembers() {
        using R = BattleStageMasterRow;
        return std::tuple{Engine::JsonMember("ID", &R::ID),           Engine::JsonMember("AreaId", &R::AreaId),
                          Engine::JsonMember("StageId", &R::StageId), Engine::JsonMember("WaveNo", &R::WaveNo),
                          Engine::JsonMember("Enemies", &R::Enemies), Engine::JsonMember("IsBoss", &R::IsBoss)};
    }
};

// The waves of every stage; one row per (area, stage, wave).
class BattleStageMaster : public MasterTable<BattleStageMaster, BattleStageMasterRow> {
public:
    static constexpr std::string_view TableName = "BattleStageMaster";
};
