/*
 * Describes one deck growth level and pairs its JSON keys with the row's members. The table class
 * below adds the table name and takes the rest from MasterTable.
 */
#pragma once

#include <tuple>

#include "game/master/MasterTable.h"

// The initialisers give a default-constructed row defined zeros in its numbers.
struct BattleDeckMasterRow {
    int ID = 0;
    // Under the table's ID = level rule this repeats ID: the row for level 3 has 3 in both
    // columns.
    int Level = 0;
    int Price = 0;
    float DeckPower = 0.0f;
    float NextCardInterval = 0.0f;
    float ToLaneTime = 0.0f;
    float LaneMoveTime = 0.0f;
    float ToGraveyardTime = 0.0f;
    // Separate from NextCardInterval, so the two intervals can be tuned independently; the same
    // holds for the travel times around them.
    float ToDeckNextCardInterval = 0.0f;
    float ToDeckTime = 0.0f;

    static auto JsonMembers() {
        using R = BattleDeckMasterRow;
        // Ten entries for the ten members. The key strings are independent of the C++ names, so
        // renaming a member leaves the data format alone, while changing a string changes the key.
        return std::tuple{Engine::JsonMember("ID", &R::ID),
                          Engine::JsonMember("Level", &R::Level),
                          Engine::JsonMember("Price", &R::Price),
                          Engine::JsonMember("DeckPower", &R::DeckPower),
                          Engine::JsonMember("NextCardInterval", &R::NextCardInterval),
                          Engine::JsonMember("ToLaneTime", &R::ToLaneTime),
                          Engine::JsonMember("LaneMoveTime", &R::LaneMoveTime),
                          Engine::JsonMember("ToGraveyardTime", &R::ToGraveyardTime),
                          Engine::JsonMember("ToDeckNextCardInterval", &R::ToDeckNextCardInterval),
                          Engine::JsonMember("ToDeckTime", &R::ToDeckTime)};
    }
};

// Deck growth levels (ID = level) with their price, deck power and card-lane timings.
class BattleDeckMaster : public MasterTable<BattleDeckMaster, BattleDeckMasterRow> {
public:
    static constexpr std::string_view TableName = "BattleDeckMaster";
};
