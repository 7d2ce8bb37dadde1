/*
 * Works out one firing of a card as plain numbers. Resolve first decides which lane buffs apply,
 * then gathers the card's effects, rolls each attack and finally reads the rank bonuses.
 * AdditionalActivation makes the input for a follow-up card, and SplitCoins divides a coin drop.
 */
#include "game/battle/ActivationRule.h"

#include <algorithm>
#include <cstdint>

#include "game/battle_shared/BattleConstants.h"
#include "game/combat/CombatArithmetic.h"

ActivationRule::Result ActivationRule::Resolve(const CardData& card, int rank, const CardActivation& activation,
                                               const ActivationBuffs& buffs, Engine::RandomGenerator& rng) {
    Result r;
    const bool weaponFromLane = card.Category == CardCategory::Weapon && activation.FromLane;
    // A lane weapon with a buffed count of 2 and a rank bonus of 1 attacks 3 times; the same card
    // off the lane starts from 1 and attacks twice.
    r.AttackCount = CombatArithmetic::SaturatingAdd(weaponFromLane ? buffs.AttackCount : 1,
                                                    card.GetRankEffectTotal(CardRankEffectKind::AttackCountPlus, rank));
    const int hitBonus = weaponFromLane ? buffs.NextHitCountBonus : 0;
    const int buffPercent = weaponFromLane ? buffs.NextWeaponPowerUpPercent : 0;
    r.SizeUpPercent = weaponFromLane ? buffs.WeaponSizeUpPercent : 0;

    int effectPercent = 0;
    for (const CardEffectData::Ptr& effect : card.Effects) {
        if (!effect) continue;
        switch (effect->EffectType) {
            case CardEffectKind::Frozen:
                // Only a negative value means the default; 0 stays 0.
                r.FreezeMilliseconds = effect->Value1 < 0 ? DefaultFrozenMilliseconds : effect->Value1;
                break;
            case CardEffectKind::EnemyLongRangeAttackErase:
                r.EraseCount = CombatArithmetic::SaturatingAdd(r.EraseCount, effect->Value1);
                break;
            case CardEffectKind::PowerUpPercent:
                // The last power-up effect on the card wins, whereas erase counts above add up.
                effectPercent = effect->Value1;
                break;
            default:
                break;
        }
    }
    const int critRate = card.GetRankEffectTotal(CardRankEffectKind::CriticalRatePlus, rank);
    // In floats and in this order, so that damage numbers match to the last digit.
    const float percent = static_cast<float>(static_cast<int64_t>(effectPercent) + buffPercent);
    // Effect 20 and buff 30 give 1.5; with Power 10 and AdditivePower 4 the damage is 1.5 * 10 + 4
    // = 19, since the additive part is not multiplied.
    const float multiplier = percent / 100.0f + 1.0f;
    r.HitCount = CombatArithmetic::SaturatingAdd(activation.HitCount, hitBonus);
    // A negative count cast to size_t would ask for a huge reserve; the loop below then simply
    // does not run.
    if (r.AttackCount > 0) r.Attacks.reserve(static_cast<size_t>(r.AttackCount));
    for (int i = 0; i < r.AttackCount; ++i) {
        const bool critical = rng.Range(0, 100) < critRate;
        float damage = multiplier * static_cast<float>(activation.Power) + static_cast<float>(activation.AdditivePower);
        if (critical) damage *= BattleConstants::CriticalDamageRate;
        r.Attacks.push_back({damage, critical});
    }

    r.Shield = card.GetRankEffectTotal(CardRankEffectKind::ShieldPlus, rank);
    r.Heal = card.GetRankEffectTotal(CardRankEffectKind::HealPlus, rank);
    r.CoinAmount = card.GetRankEffectTotal(CardRankEffectKind::CoinDrop, rank);
    r.AdditionalCardIds = card.GetRankEffectValues(CardRankEffectKind::AdditionalAttack, rank);
    return r;
}

// The final false marks the card as not from the lane, so Resolve ignores the weapon buffs for it.
CardActivation ActivationRule::AdditionalActivation(const CardData& card) {
    return CardActivation{card.Id, card.Power, 0, card.MaxHitCount, false};
}

std::vector<int> ActivationRule::SplitCoins(int amount, int maxCoins) {
    const int coins = std::min(amount, maxCoins);
    std::vector<int> split;
    // Leaving here for 0 or fewer coins also keeps the division below from dividing by zero.
    if (coins <= 0) return split;
    split.reserve(static_cast<size_t>(coins));
    // An amount of 10 over 4 coins gives 3, 3, 2, 2: the remainder of 2 goes to the first two.
    for (int k = 0; k < coins; ++k) split.push_back(amount / coins + (k < amount % coins ? 1 : 0));
    return split;
}
