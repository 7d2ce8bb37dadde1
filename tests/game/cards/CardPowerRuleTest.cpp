/*
 * Checks the power and hit rules of a card on data built in memory, with no scene or catalogue.
 * RankedCard supplies a card with four rank bonuses, and the tests walk it through ranks and power
 * bases. ShownPower is also fed bare numbers at the ends of the int range.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "game/cards/CardPowerRule.h"
#include "support/RankBonus.h"

namespace {

using Testing::RankBonus;

// Rank bonuses [PowerPlus 5, HitPlus 1, PowerPlus 7, HitPlus 2]: power 10, two hits.
CardData RankedCard(CardPowerBasis basis = CardPowerBasis::Normal, int power = 10) {
    CardData card;
    card.Power = power;
    card.MaxHitCount = 2;
    card.PowerCalcType = basis;
    card.RankEffects = {RankBonus(CardRankEffectKind::PowerPlus, 5), RankBonus(CardRankEffectKind::HitPlus, 1),
                        RankBonus(CardRankEffectKind::PowerPlus, 7), RankBonus(CardRankEffectKind::HitPlus, 2)};
    return card;
}

TEST(CardPowerRuleTest, TheFaceShowsThePowerAndHitsUnlockedUpToTheRank) {
    struct Case {
        int rank;
        int bonus;
        int hits;
    };
    // A rank unlocks that many bonuses from the front of the list: rank 3 takes 5, 1 and 7, so the
    // power bonus is 5 + 7 = 12 and the hits are 2 + 1 = 3.
    const CardData card = RankedCard();
    // Below rank 0 nothing is unlocked; past the last bonus every bonus is.
    for (const Case& c : std::vector<Case>{
             {-1, 0, 2}, {0, 0, 2}, {1, 5, 2}, {2, 5, 3}, {3, 12, 3}, {4, 12, 5}, {99, 12, 5}, {INT_MAX, 12, 5}}) {
        SCOPED_TRACE(c.rank);
        EXPECT_EQ(CardPowerRule::PowerBonus(card, c.rank), c.bonus);
        EXPECT_EQ(CardPowerRule::HitCount(card, c.rank), c.hits);
        EXPECT_EQ(CardPowerRule::ShownPower(CardPowerRule::BasePower(card), CardPowerRule::PowerBonus(card, c.rank)),
                  10 + c.bonus);
    }
}

TEST(CardPowerRuleTest, OnlyACardOfTheTotalCardLevelBasisFollowsTheDeckTotal) {
    EXPECT_FALSE(CardPowerRule::FollowsTotalCardLevel(RankedCard(CardPowerBasis::Normal)));
    const CardData follower = RankedCard(CardPowerBasis::TotalCardLevel, 3);
    EXPECT_TRUE(CardPowerRule::FollowsTotalCardLevel(follower));
    // Until the deck's total arrives it shows its own power.
    EXPECT_EQ(CardPowerRule::BasePower(follower), 3);
}

TEST(CardPowerRuleTest, TheShownSumWrapsLikeTheOriginalsIntInsteadOfOverflowing) {
    struct Case {
        int base;
        int bonus;
        int shown;
    };
    // Plain signed addition past INT_MAX is undefined in C++, so these rows demand a defined wrap:
    // INT_MAX + 1 gives INT_MIN.
    for (const Case& c : std::vector<Case>{{0, 0, 0}, {-4, 3, -1}, {INT_MAX, 1, INT_MIN}, {INT_MIN, -1, INT_MAX}}) {
        SCOPED_TRACE(c.base);
        EXPECT_EQ(CardPowerRule::ShownPower(c.base, c.bonus), c.shown);
    }
}

}  // namespace
