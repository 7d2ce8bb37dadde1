#pragma once

#include <cstdint>

#include "game/master/CardData.h"

// The power and hit count a card face shows: the card's own power, or the deck's total card level for a card
// whose power follows it, plus the card's power bonuses up to its card book rank.
struct CardPowerRule {
    // True when the shown base power follows the deck's total card level rather than the card's own power.
    static bool FollowsTotalCardLevel(const CardData& card) {
        return card.PowerCalcType == CardPowerBasis::TotalCardLevel;
    }
    // The base power before the deck's total is known (and again after each card book refresh, until the total
    // next changes): the card's own power, also for a card that follows the total.
    static int BasePower(const CardData& card) { return card.Power; }
    static int PowerBonus(const CardData& card, int rank);
    static int HitCount(const CardData& card, int rank);
    // The number on the face. Wraps like the original's int sum rather than overflow.
    static int ShownPower(int basePower, int powerBonus) {
        return static_cast<int>(static_cast<uint32_t>(basePower) + static_cast<uint32_t>(powerBonus));
    }
};
