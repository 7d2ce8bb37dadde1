/*
 * Checks the card-picking rules on their own, without a scene: which cards a pickup offers, which
 * card is locked, and which ids in a deck count as merge targets. Each test runs a table of cases
 * through one static function. Where chance plays a part, the generator is seeded, and the tests
 * compare counts, pool membership and repeatability rather than exact cards. The offer test also
 * pins how many random numbers are drawn, because one draw more or less would shift whatever the
 * same generator gives out afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/battle/PickupOfferRule.h"

namespace {

using Offer = PickupOfferRule::Offer;

bool Contains(const std::vector<int>& pool, int id) {
    return std::find(pool.begin(), pool.end(), id) != pool.end();
}

// True when `rng` stands exactly `draws` draws after a fresh generator of `seed`.
bool AdvancedBy(Engine::RandomGenerator rng, uint32_t seed, int draws) {
    // `rng` comes in by value, so drawing from it here does not disturb the caller's generator.
    // Equal next values are taken to mean equal positions.
    Engine::RandomGenerator expected(seed);
    for (int i = 0; i < draws; ++i) expected.NextUInt();
    return rng.NextUInt() == expected.NextUInt();
}

TEST(PickupOfferRuleTest, TheOfferTakesThreeCardsFromThePoolsTheSituationNames) {
    struct Case {
        std::string name;
        PickupOfferRule::Pools pools;
        PickupOfferRule::Situation situation;
        size_t offered;
        bool rare;
        bool noRare;
        size_t candidates;
        // Draws: every shuffle of n cards draws n - 1 times, the rare chance and the rare's place once each.
        int draws;
    };
    // The pools share no id, so an offered id tells which pool it came from.
    const std::vector<int> normal{1, 2, 3, 4, 5};
    const std::vector<int> rare{51, 52, 53};
    const std::vector<int> firstRare{61};
    // With five normal cards and a certain rare the draws are 4 for the normal shuffle, 1 for the
    // chance, 2 for shuffling three rares and 1 for the place: 8. The single rare joins the normal
    // cards, hence 6 candidates. After a boss the normal pool is still shuffled, which costs its 4
    // draws though none of its cards is offered.
    const std::vector<Case> cases{
        {"no rare chance", {normal, rare, firstRare, 0, 100}, {false, false, false}, 3, false, false, 5, 4 + 1},
        {"the rare chance comes",
         {normal, rare, firstRare, 100, 100},
         {false, false, false},
         3,
         true,
         false,
         6,
         4 + 1 + 2 + 1},
        {"a due rare needs no chance",
         {normal, rare, firstRare, 0, 100},
         {false, true, false},
         3,
         true,
         false,
         6,
         4 + 2 + 1},
        {"the first rare pickup", {normal, rare, firstRare, 0, 100}, {false, true, true}, 3, true, false, 6, 4 + 0 + 1},
        {"a due rare with no rare card", {normal, {}, {}, 0, 100}, {false, true, false}, 3, false, true, 5, 4 + 1},
        {"after a boss: rare cards only",
         {normal, rare, firstRare, 0, 100},
         {true, false, false},
         3,
         true,
         false,
         3,
         4 + 2},
        {"after a boss with no rare card", {normal, {}, {}, 0, 100}, {true, false, false}, 0, false, false, 0, 4},
        {"fewer cards than places",
         {{8, 9}, rare, firstRare, 0, 100},
         {false, false, false},
         2,
         false,
         false,
         2,
         1 + 1},
        {"fewer cards with a rare among them",
         {{8}, rare, firstRare, 0, 100},
         {false, true, false},
         2,
         true,
         false,
         2,
         0 + 2 + 1},
        {"nothing to offer", {{}, {}, {}, 0, 0}, {false, false, false}, 0, false, false, 0, 0},
        {"duplicates stay", {{4, 4, 4, 4}, rare, firstRare, 0, 100}, {false, false, false}, 3, false, false, 4, 3 + 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Several seeds are tried, so that a case can't pass through one lucky shuffle.
        for (uint32_t seed : {1u, 2u, 3u}) {
            Engine::RandomGenerator rng(seed);
            const Offer offer = PickupOfferRule::Compose(c.pools, c.situation, rng);
            ASSERT_EQ(offer.CardIds.size(), c.offered);
            EXPECT_EQ(offer.Rare, c.rare);
            EXPECT_EQ(offer.NoRareToOffer, c.noRare);
            EXPECT_EQ(offer.CandidateCount, c.candidates);
            EXPECT_TRUE(AdvancedBy(rng, seed, c.draws));
            // In the first rare wave the rare comes from `FirstRare`, so a card of the ordinary
            // rare pool would then match neither list and fail.
            const std::vector<int>& rares = c.situation.FirstRareWave ? c.pools.FirstRare : c.pools.Rare;
            int rareCount = 0;
            for (int id : offer.CardIds) {
                if (c.situation.IsBoss) {
                    EXPECT_TRUE(Contains(c.pools.Rare, id)) << id;
                } else if (Contains(rares, id)) {
                    ++rareCount;
                } else {
                    EXPECT_TRUE(Contains(c.pools.Normal, id)) << id;
                }
            }
            // However many rares the pool holds, an ordinary offer carries at most one. An offer
            // after a boss is made of rares alone and is left out here.
            if (!c.situation.IsBoss) {
                EXPECT_EQ(rareCount, c.rare ? 1 : 0);
            }
            // The same seed offers the same cards.
            Engine::RandomGenerator again(seed);
            // A fresh generator is needed, since `rng` has already moved on.
            EXPECT_EQ(PickupOfferRule::Compose(c.pools, c.situation, again).CardIds, offer.CardIds);
        }
    }
}

TEST(PickupOfferRuleTest, TheLockCardComesFromTheMergeTargetsOrFromAPool) {
    struct Case {
        std::string name;
        int targetPercent;
        int rarePercent;
        std::vector<PickupOfferRule::ChainLevel> targets;
        std::vector<int> normal;
        std::vector<int> rare;
        std::optional<int> expected;  // none: any card of the pool named by `fromRare`
        bool fromRare;
        // True only when the chosen pool has no card. A missing merge target leaves the choice
        // empty too, but must not raise this flag.
        bool poolEmpty;
    };
    // The target chance is looked at first. At 100 with no target the choice stays empty and does
    // not fall back to a pool, and an empty normal pool does not fall back to the rare one,
    // although 81 is there.
    const std::vector<Case> cases{
        {"a merge target", 100, 0, {{4, 2}}, {71, 72}, {81}, 402, false, false},
        {"no merge target", 100, 0, {}, {71, 72}, {81}, std::nullopt, false, false},
        {"the rare pool", 0, 100, {{4, 2}}, {71, 72}, {81}, 81, true, false},
        {"the normal pool", 0, 0, {}, {71, 72}, {81}, std::nullopt, false, false},
        {"an empty pool", 0, 0, {}, {}, {81}, std::nullopt, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pools are passed by pointer and shuffled in place, so each case works on copies and
        // keeps its own lists for the membership check.
        std::vector<int> normal = c.normal;
        std::vector<int> rare = c.rare;
        Engine::RandomGenerator rng(4);
        // The last function turns a chain and level into a card id, here 4 * 100 + 2 = 402 for the
        // target {4, 2}. An id of this form can't be mistaken for one of the pool cards.
        const PickupOfferRule::LockChoice choice = PickupOfferRule::ChooseLockCard(
            {c.targetPercent, c.rarePercent, &normal, &rare}, [&c] { return c.targets; },
            [](PickupOfferRule::ChainLevel at) -> std::optional<int> { return at.first * 100 + at.second; }, rng);
        EXPECT_EQ(choice.PoolEmpty, c.poolEmpty);
        if (c.expected) {
            EXPECT_EQ(choice.CardId, c.expected);
        } else if (c.targetPercent == 100 || c.poolEmpty) {
            // Both ways of finding nothing end here; `PoolEmpty` above tells them apart.
            EXPECT_FALSE(choice.CardId.has_value());
        } else {
            ASSERT_TRUE(choice.CardId.has_value());
            EXPECT_TRUE(Contains(c.fromRare ? c.rare : c.normal, *choice.CardId));
            // The pool keeps the shuffled order for the next choice, which offers its first card.
            EXPECT_EQ(*choice.CardId, (c.fromRare ? rare : normal)[0]);
        }
    }
}

TEST(PickupOfferRuleTest, MergeTargetsAreHighCardsOrPairsJudgedByTheFirstOfEachId) {
    struct Case {
        std::string name;
        std::vector<PickupOfferRule::DeckCard> deck;
        std::vector<int> targets;
    };
    // A deck card is an id and a level. Level 3 or 4 counts alone, level 2 only when the id
    // appears twice, and level 1 not even as a pair. In {6, 1}, {6, 3} the first card's level 1
    // speaks for the group, so the level 3 behind it is not seen. The id 7 is listed where its
    // first card stands, before 5.
    const std::vector<Case> cases{
        {"empty deck", {}, {}},
        {"level 3 alone", {{5, 3}}, {5}},
        {"a level 2 pair", {{7, 2}, {8, 1}, {7, 2}}, {7}},
        {"a level 1 pair", {{7, 1}, {7, 1}}, {}},
        {"a level 2 single", {{7, 2}}, {}},
        {"in order of first appearance", {{9, 4}, {7, 2}, {5, 3}, {7, 2}}, {9, 7, 5}},
        {"the group's first card decides", {{6, 1}, {6, 3}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PickupOfferRule::MergeTargetCardIds(c.deck), c.targets);
    }
}

}  // namespace
