/*
 * Describes the key settings row and pairs its JSON keys with the row's members.
 */
#pragma once

#include <tuple>

#include "game/master/MasterTable.h"

struct BossChallengeSettingsMasterRow {
    int ID = 0;
    int KeyMaxCount = 0;
    // Whole minutes, so 90 seconds cannot be expressed; code working in seconds has to multiply by
    // 60.
    int KeyIntervalMinutes = 0;

    static auto JsonMembers() {
        using R = BossChallengeSettingsMasterRow;
        return std::tuple{Engine::JsonMember("ID", &R::ID), Engine::JsonMember("KeyMaxCount", &R::KeyMaxCount),
                          Engine::JsonMember("KeyIntervalMinutes", &R::KeyIntervalMinutes)};
    }
};

// Boss challenge key settings; the game reads row 0.
class BossChallengeSettingsMaster : public MasterTable<BossChallengeSettingsMaster, BossChallengeSettingsMasterRow> {
public:
    static constexpr std::string_view TableName = "BossChallengeSettingsMaster";
};
