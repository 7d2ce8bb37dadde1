/*
 * Declares the row layout of the card pickup table and the JSON names its members are read under.
 * The row holds the id lists as plain text; CardPickupSettings later parses them and splits two of
 * them by rarity.
 */
#pragma once

#include <string>
#include <tuple>

#include "game/master/MasterTable.h"

// The initialisers matter: a row that leaves a member out of its JSON keeps the value given here.
struct CardPickupSettingsMasterRow {
    int ID = 0;
    int RareCardInterval = 0;
    int RareCardAppearPercent = 0;
    int RareCardAppearPercentMax = 0;
    int RareCardFirstWave = 0;
    // Normal and rare ids mixed together. An empty text makes CardPickupSettings::Initialize
    // throw.
    std::string CardIds;
    // Kept as one list, whatever the rarity of its cards.
    std::string FirstRareCardIds;
    // Split by rarity in the same way as CardIds.
    std::string LockCardIds;
    int LockCardIntervalMin = 0;
    int LockCardIntervalMax = 0;
    int LockTargetCardPercent = 0;
    int LockRareCardPercent = 0;
    int RewardLevel2UpPercent = 0;
    int RewardLevel2UpRarePercent = 0;

    // Pairs each JSON name with its field; a new column needs both a field and an entry here.
    static auto JsonMembers() {
        using R = CardPickupSettingsMasterRow;
        return std::tuple{Engine::JsonMember("ID", &R::ID),
                          Engine::JsonMember("RareCardInterval", &R::RareCardInterval),
                          Engine::JsonMember("RareCardAppearPercent", &R::RareCardAppearPercent),
                          Engine::JsonMember("RareCardAppearPercentMax", &R::RareCardAppearPercentMax),
                          Engine::JsonMember("RareCardFirstWave", &R::RareCardFirstWave),
                          Engine::JsonMember("CardIds", &R::CardIds),
                          Engine::JsonMember("FirstRareCardIds", &R::FirstRareCardIds),
                          Engine::JsonMember("LockCardIds", &R::LockCardIds),
                          Engine::JsonMember("LockCardIntervalMin", &R::LockCardIntervalMin),
                          Engine::JsonMember("LockCardIntervalMax", &R::LockCardIntervalMax),
                          Engine::JsonMember("LockTargetCardPercent", &R::LockTargetCardPercent),
                          Engine::JsonMember("LockRareCardPercent", &R::LockRareCardPercent),
                          Engine::JsonMember("RewardLevel2UpPercent", &R::RewardLevel2UpPercent),
                          Engine::JsonMember("RewardLevel2UpRarePercent", &R::RewardLevel2UpRarePercent)};
    }
};

// Card pickup settings; the game reads row 0. The id lists are comma-separated card ids.
class CardPickupSettingsMaster : public MasterTable<CardPickupSettingsMaster, CardPickupSettingsMasterRow> {
public:
    // Also the type name in the asset catalogue and the end of the address,
    // "Master/CardPickupSettingsMaster".
    static constexpr std::string_view TableName = "CardPickupSettingsMaster";
};
