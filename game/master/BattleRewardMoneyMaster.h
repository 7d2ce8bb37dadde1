#pragma once

#include <tuple>

#include "game/master/MasterTable.h"

struct BattleRewardMoneyMasterRow {
    int ID = 0;
    int TotalMoney = 0;
    int RewardMoney = 0;

    static auto JsonMembers() {
        using R = BattleRewardMoneyMasterRow;
        return std::tuple{Engine::JsonMember("ID", &R::ID), Engine::JsonMember("TotalMoney", &R::TotalMoney),
                          Engine::JsonMember("RewardMoney", &R::RewardMoney)};
    }
};

// Money offered for a rewarded ad by the money already earned; authored in rising TotalMoney.
class BattleRewardMoneyMaster : public MasterTable<BattleRewardMoneyMaster, BattleRewardMoneyMasterRow> {
public:
    static constexpr std::string_view TableName = "BattleRewardMoneyMaster";
};
