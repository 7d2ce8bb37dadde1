/*
 * Describes one boss challenge level and pairs its JSON keys with the row's members.
 */
#pragma once

#include <string>
#include <tuple>

#include "game/master/MasterTable.h"

struct BossChallengeMasterRow {
    int ID = 0;
    // Order inside this text matters, since the boss is recognised by coming first; the row stores
    // it unparsed.
    std::string Enemies;
    int BgId = 0;
    int Reward = 0;

    static auto JsonMembers() {
        using R = BossChallengeMasterRow;
        // The members differ in type, so the tuple's type is long and is left to auto.
        return std::tuple{Engine::JsonMember("ID", &R::ID), Engine::JsonMember("Enemies", &R::Enemies),
                          Engine::JsonMember("BgId", &R::BgId), Engine::JsonMember("Reward", &R::Reward)};
    }
};

// Boss challenge levels (ID = level); the first enemy of Enemies is the boss.
class BossChallengeMaster : public MasterTable<BossChallengeMaster, BossChallengeMasterRow> {
public:
    static constexpr std::string_view TableName = "BossChallengeMaster";
};
