/*
 * Describes one row of the area table and pairs its JSON keys with the row's members, so that the
 * table class below needs to add just its name.
 */
#pragma once

#include <tuple>

#include "game/master/MasterTable.h"
#include "game/services/BgmId.h"

// The last member has the same name as its type, hence the leading :: on the type.
struct BattleAreaMasterRow {
    int ID = 0;
    int AreaId = 0;
    int StageId = 0;
    int BgId = 0;
    ::BgmId BgmId{};

    static auto JsonMembers() {
        using R = BattleAreaMasterRow;
        // A column takes part in this mapping through its entry here; a field added above without
        // one is left out of the tuple.
        return std::tuple{Engine::JsonMember("ID", &R::ID), Engine::JsonMember("AreaId", &R::AreaId),
                          Engine::JsonMember("StageId", &R::StageId), Engine::JsonMember("BgId", &R::BgId),
                          Engine::JsonMember("BgmId", &R::BgmId)};
    }
};

// Areas and stages with their background and music; one row per (area, stage).
class BattleAreaMaster : public MasterTable<BattleAreaMaster, BattleAreaMasterRow> {
public:
    static constexpr std::string_view TableName = "BattleAreaMaster";
};
