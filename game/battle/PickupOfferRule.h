#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

// Which cards the pickup after a wave offers: three cards, normal ones with now and then a rare one among them
// (rare ones only after a boss), and from the second run on now and then a locked fourth card.
struct PickupOfferRule {
    static constexpr size_t kOfferSize = 3;

    struct Pools {
        std::vector<int> Normal;
        std::vector<int> Rare;
        // The rare cards of the first rare pickup of a run.
        std::vector<int> FirstRare;
        int RareAppearPercent = 0;
        int RareAppearPercentMax = 0;
    };

    struct Situation {
        bool IsBoss = false;
        // The saved schedule says a rare card is due.
        bool RareDue = false;
        // This is the wave clear of the first rare pickup.
        bool FirstRareWave = false;
    };

    struct Offer {
        // At most kOfferSize ids, in the order shown.
        std::vector<int> CardIds;
        bool Rare = false;
        // A rare card was to be offered, but its pool was empty.
        bool NoRareToOffer = false;
        // How many cards there were to choose the offer from (fewer than kOfferSize is a fault of the data).
        size_t CandidateCount = 0;
    };

    // Draws, in order: the normal pool's shuffle (even after a boss), then after a boss the rare pool's shuffle;
    // otherwise, unless a rare card is due, the rare chance, and when a rare card comes its pool's shuffle and
    // its place among the first three.
    static Offer Compose(const Pools& pools, const Situation& situation, Engine::RandomGenerator& rng);

    // A card's merge chain and level.
    using ChainLevel = std::pair<int, int>;

    struct LockPools {
        int TargetCardPercent = 0;
        int RareCardPercent = 0;
        // Shuffled in place: the next choice starts from the order this one left.
        std::vector<int>* Normal = nullptr;
        std::vector<int>* Rare = nullptr;
    };

    struct LockChoice {
        std::optional<int> CardId;
        // The pool drawn from listed no card.
        bool PoolEmpty = false;
    };

    // Either (the first draw below TargetCardPercent) a lock card of a chain the deck is close to merging up:
    // `targetLocks` lists their chains and levels, one is drawn and `cardAt` names its card; or a card of the rare
    // lock pool (the second draw below RareCardPercent) or else of the normal one.
    static LockChoice ChooseLockCard(const LockPools& pools,
                                     const std::function<std::vector<ChainLevel>()>& targetLocks,
                                     const std::function<std::optional<int>(ChainLevel)>& cardAt,
                                     Engine::RandomGenerator& rng);

    // A deck card: its id and level.
    using DeckCard = std::pair<int, int>;

    // The ids worth merging up, grouped by id in order of first appearance and judged by the group's first card:
    // a card at level 3 or more, or two equal cards at level 2 or more.
    static std::vector<int> MergeTargetCardIds(std::span<const DeckCard> deck);
};
