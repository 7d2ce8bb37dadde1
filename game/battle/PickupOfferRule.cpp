/*
 * Decides which cards a pickup offers, which card a lock holds and which deck cards count as merge
 * targets. The random choices draw from the caller's generator, so the order and number of draws
 * are part of the result for a given seed.
 */
#include "game/battle/PickupOfferRule.h"

#include <algorithm>
#include <cstddef>

#include "game/services/CollectionUtil.h"

PickupOfferRule::Offer PickupOfferRule::Compose(const Pools& pools, const Situation& situation,
                                                Engine::RandomGenerator& rng) {
    Offer offer;
    std::vector<int> candidates = pools.Normal;
    // Runs for a boss too, though that branch replaces the list; skipping it there would shift the
    // later draws.
    CollectionUtil::Shuffle(candidates, rng);
    if (situation.IsBoss) {
        candidates = pools.Rare;
        CollectionUtil::Shuffle(candidates, rng);
        offer.Rare = !candidates.empty();
    } else if (situation.RareDue || rng.Range(0, pools.RareAppearPercentMax) < pools.RareAppearPercent) {
        std::vector<int> rares = situation.FirstRareWave ? pools.FirstRare : pools.Rare;
        CollectionUtil::Shuffle(rares, rng);
        // Drawn before the empty check, so the generator advances equally whether or not a rare
        // exists.
        const int at = rng.Range(0, static_cast<int>(kOfferSize));
        if (rares.empty()) {
            offer.NoRareToOffer = true;
        } else {
            // Clamped for short lists: with at = 2 and one normal card, place is 1 and the rare
            // goes last.
            const size_t place = std::min(static_cast<size_t>(at), candidates.size());
            candidates.insert(candidates.begin() + static_cast<std::ptrdiff_t>(place), rares[0]);
            offer.Rare = true;
        }
    }
    // Taken before the cut to kOfferSize and with any inserted rare, so it can exceed the number
    // of CardIds.
    offer.CandidateCount = candidates.size();
    offer.CardIds.assign(candidates.begin(),
                         candidates.begin() + static_cast<std::ptrdiff_t>(std::min(kOfferSize, candidates.size())));
    return offer;
}

PickupOfferRule::LockChoice PickupOfferRule::ChooseLockCard(const LockPools& pools,
                                                            const std::function<std::vector<ChainLevel>()>& targetLocks,
                                                            const std::function<std::optional<int>(ChainLevel)>& cardAt,
                                                            Engine::RandomGenerator& rng) {
    LockChoice choice;
    if (rng.Range(0, 100) < pools.TargetCardPercent) {
        std::vector<ChainLevel> locks = targetLocks ? targetLocks() : std::vector<ChainLevel>{};
        // No fallback to the pools: the choice returns without a card and with PoolEmpty unset.
        if (locks.empty()) return choice;
        CollectionUtil::Shuffle(locks, rng);
        if (cardAt) choice.CardId = cardAt(locks[0]);
        return choice;
    }
    std::vector<int>* pool = rng.Range(0, 100) < pools.RareCardPercent ? pools.Rare : pools.Normal;
    if (!pool || pool->empty()) {
        choice.PoolEmpty = true;
        return choice;
    }
    // Shuffles the caller's own list through the pointer, so its order changes for later calls.
    CollectionUtil::Shuffle(*pool, rng);
    choice.CardId = (*pool)[0];
    return choice;
}

// Groups the deck by id in order of first appearance, with each group's level taken from its first
// entry. For (7, 2), (9, 3), (7, 2), (4, 2) the result is 7 and 9: 7 has two copies at level 2, 9
// needs only its level 3, and 4 is a single copy below 3.
std::vector<int> PickupOfferRule::MergeTargetCardIds(std::span<const DeckCard> deck) {
    std::vector<int> ids;
    std::vector<int> counts;
    std::vector<int> levels;
    for (const auto& [id, level] : deck) {
        const auto it = std::find(ids.begin(), ids.end(), id);
        if (it == ids.end()) {
            ids.push_back(id);
            counts.push_back(1);
            levels.push_back(level);
        } else {
            ++counts[static_cast<size_t>(it - ids.begin())];
        }
    }
    std::vector<int> targets;
    for (size_t g = 0; g < ids.size(); ++g)
        if (levels[g] >= 3 || (counts[g] >= 2 && levels[g] >= 2)) targets.push_back(ids[g]);
    return targets;
}
