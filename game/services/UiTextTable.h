/*
 * Pairs the number of each screen text with its entry name in one string table. An enumerator's
 * value is its position in EntryKeys, so the two lists must keep the same order: CardList is 3 and
 * reads the fourth name.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>

// Texts of the game's screens; Count is the number of keys, not a key.
enum class UiTextKey : int {
    Yes = 0,
    OK = 1,
    StartAutoBattle = 2,
    CardList = 3,
    CardPickup = 4,
    Get = 5,
    Close = 6,
    GameOver = 7,
    Merge = 8,
    CarryOver = 9,
    Restart = 10,
    Keep = 11,
    Sell = 12,
    PlayerStatus = 13,
    LvUp = 14,
    LevelUp = 15,
    MaxHp = 16,
    CardSpeed = 17,
    MaxHp_Explanation = 18,
    CardSpeed_Explanation = 19,
    CarryOver_Explanation = 20,
    AllCardLvUp = 21,
    Coin = 22,
    BattleSpeedUp = 23,
    BattleSpeedUpExplanation01 = 24,
    BattleSpeedUpExplanation02 = 25,
    NoThanks = 26,
    Claim = 27,
    Revive = 28,
    ReviveExplanation01 = 29,
    ReviveExplanation02 = 30,
    Defeat = 31,
    RandomEnhance = 32,
    Max = 33,
    Play = 34,
    AddCoin = 35,
    // Sizes EntryKeys, so it must rise by one with each key added before it. A name too many does
    // not compile, but a name too few does, and leaves the last entry empty.
    Count = 36,
};

// The labels of the battle, card and boss-challenge screens.
class UiTextTable {
public:
    static constexpr std::string_view TableName = "GameTable";
    // Entry keys by UiTextKey.
    static constexpr std::array<std::string_view, static_cast<size_t>(UiTextKey::Count)> EntryKeys{
        "Yes",
        "OK",
        "StartAutoBattle",
        "CardList",
        "CardPickup",
        "Get",
        "Close",
        "GameOver",
        "Merge",
        "CarryOver",
        "Restart",
        "Keep",
        "Sell",
        "PlayerStatus",
        "LvUp",
        "LevelUp",
        "MaxHp",
        "CardSpeed",
        "MaxHp_Explanation",
        "CardSpeed_Explanation",
        "CarryOver_Explanation",
        "AllCardLvUp",
        "Coin",
        "BattleSpeedUp",
        "BattleSpeedUpExplanation01",
        "BattleSpeedUpExplanation02",
        "NoThanks",
        "Claim",
        "Revive",
        "ReviveExplanation01",
        "ReviveExplanation02",
        "Defeat",
        "RandomEnhance",
        "Max",
        "Play",
        "AddCoin"};

    // A number outside 0 to 35 gives the placeholder of that number, with an error logged under
    // this class's name.
    static std::string GetText(UiTextKey key);
};
