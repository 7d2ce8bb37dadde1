/*
 * Checks the rule that turns a card, its rank, an activation and the battle's buffs into attack
 * numbers, by calling Resolve, AdditionalActivation and SplitCoins directly on hand-built cards,
 * with no battle running. Each generator is made in the test from a fixed seed, so a result
 * depends only on the inputs shown. Random draws are checked against a second generator with the
 * same seed: equal criticals and an equal next number mean that the rule drew one roll per attack
 * and nothing more.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "game/battle/ActivationRule.h"
#include "game/battle_shared/BattleConstants.h"
#include "support/RankBonus.h"

namespace {

using Testing::RankBonus;

// Sets only the kind and the first value; the other fields keep their defaults, so two test
// effects of one kind differ in Value1 alone.
CardEffectData::Ptr Effect(CardEffectKind kind, int value) {
    auto effect = std::make_shared<CardEffectData>();
    effect->EffectType = kind;
    effect->Value1 = value;
    return effect;
}

// Power 40 and MaxHitCount 2 are the card's own numbers. Resolve takes its damage from the
// activation instead: the critical test passes power 10 with such a card and expects 10.
// AdditionalActivation is where the card's own pair is read back.
CardData RuleCard(CardCategory category, std::vector<CardRankEffectData::Ptr> bonuses = {},
                  std::vector<CardEffectData::Ptr> effects = {}) {
    CardData card;
    card.Id = 7;
    card.Category = category;
    card.Power = 40;
    card.MaxHitCount = 2;
    card.RankEffects = std::move(bonuses);
    card.Effects = std::move(effects);
    return card;
}

// In order: the attack count, the hits added, the damage percent and the size percent. A weapon
// from the lane thus gets 3 attacks, 2 + 2 = 4 hits, 1.5 times its power and 25 % more size.
const ActivationBuffs kBuffs{3, 2, 50, 25};

// The critical rolls the generator makes for `count` attacks, drawn the way the rule draws them.
std::vector<bool> Rolls(uint32_t seed, int count, int rate) {
    Engine::RandomGenerator rng(seed);
    std::vector<bool> rolls;
    // A roll is drawn even at rate 0, where none can be below the rate. Skipping it would leave
    // this generator out of step with the rule's.
    for (int i = 0; i < count; ++i) rolls.push_back(rng.Range(0, 100) < rate);
    return rolls;
}

TEST(ActivationRuleTest, WeaponBuffsCountOnlyForAWeaponFromTheLane) {
    struct Case {
        std::string name;
        CardCategory category;
        // The buffs need this and the weapon category together, so each of the two other rows
        // lacks just one of them.
        bool fromLane;
        int attacks;
        int hits;
        int sizeUp;
        float damage;
    };
    // Power 40, additive 5; a 50 % buff gives 1.5 * 40 + 5.
    const std::vector<Case> cases{
        {"weapon from the lane", CardCategory::Weapon, true, 3, 4, 25, 65.0f},
        {"weapon fired after another card", CardCategory::Weapon, false, 1, 2, 0, 45.0f},
        {"magic from the lane", CardCategory::Magic, true, 1, 2, 0, 45.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::RandomGenerator rng(1);
        // The activation holds card id 7, power 40, additive power 5, hit count 2 and the lane
        // flag. Rank 0 unlocks no bonus, so differences between the rows come from category and
        // flag.
        const ActivationRule::Result r =
            ActivationRule::Resolve(RuleCard(c.category), 0, {7, 40, 5, 2, c.fromLane}, kBuffs, rng);
        EXPECT_EQ(r.AttackCount, c.attacks);
        // The loop below would pass on an empty list, so the size is settled first.
        ASSERT_EQ(r.Attacks.size(), static_cast<size_t>(c.attacks));
        EXPECT_EQ(r.HitCount, c.hits);
        EXPECT_EQ(r.SizeUpPercent, c.sizeUp);
        for (const ActivationRule::Attack& a : r.Attacks) {
            // Without rank bonuses the critical rate is 0, so the damage in the table is free of
            // the critical multiplier.
            EXPECT_FALSE(a.Critical);
            EXPECT_FLOAT_EQ(a.Damage, c.damage);
        }
    }
}

// Rank n unlocks the first n bonuses, and critical rates add up: rank 2 has 30, rank 3 has 30 + 70
// = 100. A rank past the end of the list, such as 50, counts as all three. The card is magic, so
// kBuffs leaves its single base attack alone and only AttackCountPlus makes it 1 + 2 = 3.
TEST(ActivationRuleTest, CriticalsFollowTheRankedRateOneRollPerAttack) {
    struct Case {
        std::string name;
        int rank;
        int expectedRate;
    };
    // Rank bonuses: [CriticalRatePlus 30, AttackCountPlus 2, CriticalRatePlus 70]: 1 attack at rank 0, 3 from 2.
    const CardData card = RuleCard(CardCategory::Magic, {RankBonus(CardRankEffectKind::CriticalRatePlus, 30),
                                                         RankBonus(CardRankEffectKind::AttackCountPlus, 2),
                                                         RankBonus(CardRankEffectKind::CriticalRatePlus, 70)});
    const std::vector<Case> cases{{"rank 0: no critical", 0, 0},
                                  {"rank 2: 30 %", 2, 30},
                                  {"top rank: always", 3, 100},
                                  {"past the last bonus", 50, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With a single seed a wrong threshold could give the same pattern of criticals by chance;
        // several seeds make that unlikely.
        for (uint32_t seed : {1u, 2u, 3u, 99u}) {
            Engine::RandomGenerator rng(seed);
            const ActivationRule::Result r = ActivationRule::Resolve(card, c.rank, {7, 10, 0, 1, true}, kBuffs, rng);
            const std::vector<bool> rolls = Rolls(seed, r.AttackCount, c.expectedRate);
            // Both lists are indexed together below, so a difference in length has to stop the
            // test here.
            ASSERT_EQ(r.Attacks.size(), rolls.size());
            for (size_t i = 0; i < rolls.size(); ++i) {
                EXPECT_EQ(r.Attacks[i].Critical, rolls[i]) << "attack " << i;
                EXPECT_FLOAT_EQ(r.Attacks[i].Damage, rolls[i] ? 10.0f * BattleConstants::CriticalDamageRate : 10.0f);
            }
            // Nothing else is drawn: the generator stands where the rolls left it.
            Engine::RandomGenerator after(seed);
            for (size_t i = 0; i < rolls.size(); ++i) after.Range(0, 100);
            EXPECT_EQ(rng.NextUInt(), after.NextUInt());
        }
    }
}

TEST(ActivationRuleTest, EffectsAndRankBonusesGiveWhatTheAttacksCarry) {
    // The freeze is in milliseconds, and 0 means that the attacks carry none. The card is magic
    // with power 40 and no additive power, so 40 is the damage without any effect.
    struct Case {
        std::string name;
        std::vector<CardEffectData::Ptr> effects;
        int freeze;
        int erase;
        float damage;
    };
    // The power-up row tells replacing from adding: the last percent gives 40 * 1.2 = 48, the sum
    // of both would give 40 * 1.3 = 52. In the INT_MAX row a plain int addition of 5 would
    // overflow, which C++ leaves undefined, so the total has to be held at the limit.
    const std::vector<Case> cases{
        {"none", {}, 0, 0, 40.0f},
        {"the last freeze wins; a negative one is the default",
         {Effect(CardEffectKind::Frozen, 1000), Effect(CardEffectKind::Frozen, -1)},
         ActivationRule::DefaultFrozenMilliseconds,
         0,
         40.0f},
        {"erases add up",
         {Effect(CardEffectKind::EnemyLongRangeAttackErase, 1), Effect(CardEffectKind::EnemyLongRangeAttackErase, 2)},
         0,
         3,
         40.0f},
        {"erases stop at the int range",
         {Effect(CardEffectKind::EnemyLongRangeAttackErase, INT_MAX),
          Effect(CardEffectKind::EnemyLongRangeAttackErase, 5)},
         0,
         INT_MAX,
         40.0f},
        {"the last power-up percent wins",
         {Effect(CardEffectKind::PowerUpPercent, 10), Effect(CardEffectKind::PowerUpPercent, 20)},
         0,
         0,
         48.0f},
        {"a null effect is skipped", {nullptr, Effect(CardEffectKind::Frozen, 700)}, 700, 0, 40.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::RandomGenerator rng(5);
        const ActivationRule::Result r =
            ActivationRule::Resolve(RuleCard(CardCategory::Magic, {}, c.effects), 0, {7, 40, 0, 2, true}, kBuffs, rng);
        EXPECT_EQ(r.FreezeMilliseconds, c.freeze);
        EXPECT_EQ(r.EraseCount, c.erase);
        ASSERT_EQ(r.Attacks.size(), 1u);
        EXPECT_FLOAT_EQ(r.Attacks[0].Damage, c.damage);
    }

    // Rank bonuses: only those unlocked count; additional attacks keep table order and duplicates.
    const CardData ranked =
        RuleCard(CardCategory::Item,
                 {RankBonus(CardRankEffectKind::ShieldPlus, 4), RankBonus(CardRankEffectKind::HealPlus, 7),
                  RankBonus(CardRankEffectKind::CoinDrop, 3), RankBonus(CardRankEffectKind::AdditionalAttack, 9),
                  RankBonus(CardRankEffectKind::AdditionalAttack, 9)});
    Engine::RandomGenerator rng(5);
    // Rank 2 unlocks the first two of the five bonuses, the shield and the heal, so coins and
    // additional attacks stay empty.
    const ActivationRule::Result low = ActivationRule::Resolve(ranked, 2, {7, 40, 0, 2, true}, kBuffs, rng);
    EXPECT_EQ(low.Shield, 4);
    EXPECT_EQ(low.Heal, 7);
    EXPECT_EQ(low.CoinAmount, 0);
    EXPECT_TRUE(low.AdditionalCardIds.empty());
    // Rank 5 unlocks the whole list. Card 9 stands in it twice and has to come out twice.
    const ActivationRule::Result top = ActivationRule::Resolve(ranked, 5, {7, 40, 0, 2, true}, kBuffs, rng);
    EXPECT_EQ(top.CoinAmount, 3);
    EXPECT_EQ(top.AdditionalCardIds, (std::vector<int>{9, 9}));
}

// The buff's count replaces the attack count of a lane weapon: with 0 the result is 0, not the
// single attack it would otherwise have. A negative count is reported as it is, -3, and yields an
// empty list. The critical rate is 100 here, so a roll made in spite of that would show in the
// generator's next number.
TEST(ActivationRuleTest, AnAttackCountOfZeroOrLessMakesNoAttackAndNoDraw) {
    const CardData card = RuleCard(CardCategory::Weapon, {RankBonus(CardRankEffectKind::CriticalRatePlus, 100)});
    for (int count : {0, -3}) {
        SCOPED_TRACE(count);
        Engine::RandomGenerator rng(8);
        const ActivationRule::Result r = ActivationRule::Resolve(card, 1, {7, 40, 0, 2, true}, {count, 0, 0, 0}, rng);
        EXPECT_EQ(r.AttackCount, count);
        EXPECT_TRUE(r.Attacks.empty());
        EXPECT_EQ(rng.NextUInt(), Engine::RandomGenerator(8).NextUInt());
    }
}

TEST(ActivationRuleTest, AdditionalAttacksAndCoinsTakeTheirOwnNumbers) {
    CardData extra = RuleCard(CardCategory::Magic);
    extra.Id = 29;
    // An additional attack starts from the card's own power and hit count, with no additive power
    // and off the lane, so the weapon buffs do not reach it.
    const CardActivation next = ActivationRule::AdditionalActivation(extra);
    EXPECT_EQ(next.CardId, 29);
    EXPECT_EQ(next.Power, 40);
    EXPECT_EQ(next.AdditivePower, 0);
    EXPECT_EQ(next.HitCount, 2);
    EXPECT_FALSE(next.FromLane);

    struct Case {
        int amount;
        int maxCoins;
        std::vector<int> coins;
    };
    // The amount is spread over at most maxCoins coins, and the remainder goes to the first ones:
    // 7 over 3 is 2 each with 1 left, hence 3, 2, 2. An amount below the limit gives coins of 1.
    // No amount, a negative one or a limit of 0 gives no coins. INT_MAX over 2 checks that the
    // split does not overflow on the way.
    for (const Case& c : std::vector<Case>{{0, 5, {}},
                                           {-2, 5, {}},
                                           {3, 5, {1, 1, 1}},
                                           {7, 3, {3, 2, 2}},
                                           {5, 0, {}},
                                           {INT_MAX, 2, {1073741824, 1073741823}}}) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(ActivationRule::SplitCoins(c.amount, c.maxCoins), c.coins);
    }
}

}  // namespace
