#pragma once

#include <string_view>

// Upper bounds of the counts the master data sets. The data validator refuses a table above them; the game clamps
// to them with an error, so that one mistyped number cannot make it build millions of cards or keys.
namespace MasterLimits {

inline constexpr int MaxInitialCardCount = 100;
inline constexpr int MaxBossChallengeKeys = 100;
inline constexpr int MaxCarryOverCount = 100;
inline constexpr int MaxHitCount = 1000;
inline constexpr int MaxMoveCount = 1000;
// Money an enemy drops, and card tokens a boss challenge's boss drops. However large, a kill shows a bounded
// number of coins; these keep the amounts far from the end of the int range the counters saturate at.
inline constexpr int MaxDropMoney = 100000;
inline constexpr int MaxBossChallengeReward = 100000;
// The most coins one kill or one card's coin drop shows; a larger amount is shared among them.
inline constexpr int MaxCoinsShown = 200;
// Cards of a deck. A full deck is offered no card after a wave. A longer saved deck (a damaged save) is played held
// to its first cards (logged); the rest stay in the saved document as they were.
inline constexpr int MaxDeckCardCount = 500;

// `value` clamped into [0, max]; a value outside is logged as an error naming the table and the column.
int ClampCount(int value, int max, std::string_view table, std::string_view column);

}  // namespace MasterLimits
