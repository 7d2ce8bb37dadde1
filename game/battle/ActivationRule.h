#pragma once

#include <vector>

#include "engine/core/Random.h"
#include "game/battle/CardActivation.h"
#include "game/master/CardData.h"

// The weapon buffs waiting for the next card from the lane (PlayerAttackBuffModel's fields).
struct ActivationBuffs {
    int AttackCount = 1;
    int NextHitCountBonus = 0;
    int NextWeaponPowerUpPercent = 0;
    int WeaponSizeUpPercent = 0;
};

// What one firing of a card does, in numbers: how many attacks with what damage, which of them are critical,
// what each attack carries, and what the card's rank bonuses give. The caller launches and applies them.
struct ActivationRule {
    // A freeze given as a negative number in the card data lasts this many milliseconds.
    static constexpr int DefaultFrozenMilliseconds = 2000;

    struct Attack {
        float Damage = 0.0f;
        bool Critical = false;
    };

    struct Result {
        // May be 0 or less (no attack); the additional attacks still wait behind this many attack spacings.
        int AttackCount = 0;
        // One per attack, in launch order.
        std::vector<Attack> Attacks;
        int HitCount = 0;
        int SizeUpPercent = 0;
        int EraseCount = 0;
        int FreezeMilliseconds = 0;
        // Rank bonuses; a shield or heal of 0 or less gives nothing.
        int Shield = 0;
        int Heal = 0;
        int CoinAmount = 0;
        // Cards fired after this one, in table order (not checked against the catalogue).
        std::vector<int> AdditionalCardIds;
    };

    // The buffs count only for a weapon card from the lane. Draws one critical roll per attack, in order.
    static Result Resolve(const CardData& card, int rank, const CardActivation& activation,
                          const ActivationBuffs& buffs, Engine::RandomGenerator& rng);
    // An additional attack fires with the card's own power and hits, off the lane.
    static CardActivation AdditionalActivation(const CardData& card);
    // The coins a drop of `amount` flies as: at most `maxCoins`, sharing the amount, the first ones one more.
    static std::vector<int> SplitCoins(int amount, int maxCoins);
};
