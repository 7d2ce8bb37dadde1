/*
 * Describes the settings row and pairs its JSON keys with the row's members.
 */
#pragma once

#include <tuple>

#include "game/master/MasterTable.h"

struct BattleSettingsMasterRow {
    int ID = 0;
    int InitialCardCount = 0;
    // BattleSpeedUpSettings::Initialize copies this and BattleSpeedUpSecond out of the row, so a
    // later change to the row does not reach settings already built.
    float BattleSpeedUpRate = 0.0f;
    // A whole number, unlike the rate, so fractions of a second cannot be expressed.
    int BattleSpeedUpSecond = 0;

    static auto JsonMembers() {
        using R = BattleSettingsMasterRow;
        return std::tuple{Engine::JsonMember("ID", &R::ID),
                          Engine::JsonMember("InitialCardCount", &R::InitialCardCount),
                          Engine::JsonMember("BattleSpeedUpRate", &R::BattleSpeedUpRate),
                          Engine::JsonMember("BattleSpeedUpSecond", &R::BattleSpeedUpSecond)};
    }
};

// Global battle settings; the game reads row 0.
class BattleSettingsMaster : public MasterTable<BattleSettingsMaster, BattleSettingsMasterRow> {
public:
    static constexpr std::string_view TableName = "BattleSettingsMaster";
};
