/*
 * Builds the card catalogue from the CardMaster rows and answers lookups against it. Initialize
 * assembles cards, id index, category lists and merge chains in a local Catalogue, in that order
 * because the later parts read the earlier ones. The finished local then replaces the single
 * stored catalogue that the static lookups read. Before the first successful build those lookups
 * find an empty catalogue. The rank methods work on one card's own bonus list and do not touch the
 * shared state.
 */
#include "game/master/CardData.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/Log.h"
#include "game/master/MasterDataError.h"

namespace {

// The containers share the same card records through their pointers; the merge chains hold ids
// instead and are resolved through byId.
struct Catalogue {
    std::vector<CardData::Ptr> allCards;
    std::unordered_map<int, CardData::Ptr> byId;
    // Indexed by the integer value of CardCategory. After a build there is one list per category,
    // even where a list is empty.
    std::vector<std::vector<CardData::Ptr>> categoryCards;
    std::vector<std::vector<int>> mergeChains;
    int maxCategoryCount = 0;
};

// Created on the first call, so it does not depend on the order in which static objects of
// different source files are initialised.
Catalogue& State() {
    static Catalogue catalogue;
    return catalogue;
}

// Sums wrap as the original's int arithmetic does, without signed overflow.
int WrapAdd(int a, int b) {
    // Unsigned addition is defined modulo 2^32, so 2147483647 + 1 comes back as -2147483648.
    return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// Copies the columns one by one, so a new column in CardMasterRow reaches CardData only with a
// line here.
CardData::Ptr BuildCard(const CardMaster::Row& row) {
    auto card = std::make_shared<CardData>();
    card->Id = row.ID;
    card->Category = row.Category;
    card->IsRare = row.IsRare;
    card->AssetLabel = row.AssetLabel;
    card->Level = row.Level;
    card->AttackAssetLabel = row.AttackAssetLabel;
    card->PowerCalcType = row.PowerCalcType;
    card->Power = row.Power;
    card->MaxHitCount = row.MaxHitCount;
    card->ContentAngle = row.ContentAngle;
    card->AttackType = row.AttackType;
    card->MoveType = row.MoveType;
    card->RotateSpeed = row.RotateSpeed;
    card->LevelUpCardId = row.LevelUpCardID;
    card->SellingPrice = row.SellingPrice;
    card->ActivateSoundId = row.ActivateSoundId;
    card->HitSoundId = row.HitSoundId;
    card->UnitLabel = row.UnitLabel;
    card->PowerPlusLabel = row.PowerPlusLabel;
    card->NameLabel = row.NameLabel;
    card->ExplanationLabel = row.ExplanationLabel;
    card->FlavorLabel = row.FlavorLabel;
    // The lists are fetched once and kept in the card. If the effect catalogue is still empty at
    // this moment, CardEffectData returns an empty list without an error and the card stays
    // without effects.
    card->Effects = CardEffectData::GetByCardId(row.ID);
    card->RankEffects = CardRankEffectData::GetByCardId(row.ID);
    return card;
}

// Makes the readable form for the loop error: {3, 4, 3} becomes "3 -> 4 -> 3".
std::string JoinIds(const std::vector<int>& ids) {
    std::string text;
    for (size_t i = 0; i < ids.size(); ++i) text += (i ? " -> " : "") + std::to_string(ids[i]);
    return text;
}

// The level-1 card's id followed by the ids reached through LevelUpCardId.
std::vector<int> BuildChain(const CardData::Ptr& first, const Catalogue& state) {
    std::vector<int> chain;
    // Just a starting capacity; a longer chain grows past it.
    chain.reserve(10);
    chain.push_back(first->Id);
    // Seeded with the first card, so a card that merges into itself is caught on the first pass.
    std::unordered_set<int> seen{first->Id};
    CardData::Ptr current = first;
    // Follows the links until one is 0 or less: with 1 -> 2 -> 3 and no link on 3, the result is
    // {1, 2, 3}. A link to an unknown card also ends it, and a repeated card throws.
    while (current->LevelUpCardId > 0) {
        const int next = current->LevelUpCardId;
        auto it = state.byId.find(next);
        if (it == state.byId.end()) {
            // Keep the chain up to the last card that exists.
            Engine::Log::Error(
                fmt::format("CardData: card {} merges into card {}, which does not exist", current->Id, next));
            break;
        }
        // insert reports false for an id already visited; without this check a loop would never
        // end. The repeated id is appended first so that the message shows where the loop closes,
        // such as "1 -> 2 -> 1".
        if (!seen.insert(next).second) {
            chain.push_back(next);
            throw MasterDataError(
                fmt::format("CardData: the merge chain of card {} loops: {}", first->Id, JoinIds(chain)));
        }
        chain.push_back(next);
        current = it->second;
    }
    return chain;
}

}  // namespace

// The bonuses unlocked at a rank are a prefix of RankEffects, of whatever kind. With HitPlus 1,
// PowerPlus 5, HitPlus 2 in that order, the HitPlus total is 1 at rank 2 and 3 at rank 3.
int CardData::GetRankEffectTotal(CardRankEffectKind kind, int rank) const {
    // A negative rank is raised to 0 before the cast, since -1 as size_t would be a huge number
    // and unlock everything. A rank beyond the list is cut to its size.
    const size_t unlocked = std::min(static_cast<size_t>(std::max(rank, 0)), RankEffects.size());
    int total = 0;
    for (size_t i = 0; i < unlocked; ++i)
        if (RankEffects[i]->RankEffectType == kind) total = WrapAdd(total, RankEffects[i]->Value1);
    return total;
}

// Uses the same prefix as GetRankEffectTotal but keeps the values apart, in table order and with
// duplicates: {1, 2} where the total would be 3.
std::vector<int> CardData::GetRankEffectValues(CardRankEffectKind kind, int rank) const {
    const size_t unlocked = std::min(static_cast<size_t>(std::max(rank, 0)), RankEffects.size());
    std::vector<int> values;
    for (size_t i = 0; i < unlocked; ++i)
        if (RankEffects[i]->RankEffectType == kind) values.push_back(RankEffects[i]->Value1);
    return values;
}

// MaxHitCount is the base at rank 0: with 2 there and unlocked HitPlus bonuses of 1 and 2, the
// result is 5.
int CardData::GetHitCount(int rank) const {
    return WrapAdd(MaxHitCount, GetRankEffectTotal(CardRankEffectKind::HitPlus, rank));
}

// Each stage works on the local state, so an exception thrown by a check leaves the stored
// catalogue as it was.
void CardData::Initialize(const CardMaster* master) {
    if (!master) throw MasterDataError("CardData: the CardMaster table is not loaded");
    Catalogue state;

    state.allCards.reserve(master->Rows.size());
    for (const auto& row : master->Rows) state.allCards.push_back(BuildCard(row));

    state.byId.reserve(state.allCards.size());
    // emplace does not overwrite an existing id, so a duplicate is seen here rather than silently
    // hiding one of the two cards.
    for (const auto& card : state.allCards)
        if (!state.byId.emplace(card->Id, card).second)
            throw MasterDataError(fmt::format("CardData: card id {} occurs more than once in CardMaster", card->Id));

    state.categoryCards.reserve(CardDefs::CategoryCount);
    // Cards keep their table order within a list. A card whose category lies outside 0 to 4 joins
    // no list, yet stays reachable by id and through allCards.
    for (int i = 0; i < CardDefs::CategoryCount; ++i) {
        std::vector<Ptr> list;
        for (const auto& card : state.allCards)
            if (static_cast<int>(card->Category) == i) list.push_back(card);
        state.maxCategoryCount = std::max(state.maxCategoryCount, static_cast<int>(list.size()));
        state.categoryCards.push_back(std::move(list));
    }

    // Needs byId complete, because BuildChain looks up the links in it. A card that no level-1
    // card leads to is in no chain, and GetChainIndex gives -1 for it.
    for (const auto& card : state.allCards)
        if (card->Level == 1) state.mergeChains.push_back(BuildChain(card, state));

    // Replaces the previous catalogue as a whole. Card pointers handed out earlier keep their old
    // records alive, but references to the old lists must not be kept across this call.
    State() = std::move(state);
}

CardData::Ptr CardData::GetById(int id) {
    auto it = State().byId.find(id);
    return it == State().byId.end() ? nullptr : it->second;
}

std::vector<CardData::Ptr> CardData::GetByIds(const std::vector<int>& ids) {
    std::vector<Ptr> cards;
    cards.reserve(ids.size());
    for (int id : ids) cards.push_back(GetById(id));
    return cards;
}

// Scans in table order, so row order decides which card comes back when several have the level.
CardData::Ptr CardData::FindByLevel(int level) {
    for (const auto& card : State().allCards)
        if (card->Level == level) return card;
    return nullptr;
}

std::vector<CardData::Ptr> CardData::FindAllByLevel(int level) {
    std::vector<Ptr> cards;
    for (const auto& card : State().allCards)
        if (card->Level == level) cards.push_back(card);
    return cards;
}

const std::vector<CardData::Ptr>& CardData::GetByCategory(CardCategory category) {
    const int index = static_cast<int>(category);
    // The sign is tested before the cast to size_t. Before the first build the list is empty, so
    // any category takes the error path.
    if (index >= 0 && static_cast<size_t>(index) < State().categoryCards.size())
        return State().categoryCards[static_cast<size_t>(index)];
    Engine::Log::Error(fmt::format("CardData: no card category {}", index));
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<Ptr> none;
    return none;
}

// Chains can share a tail when two level-1 cards lead to the same card. With {1, 2, 3} and {7, 2,
// 3}, id 2 gives 0 and id 7 gives 1.
int CardData::GetChainIndex(int cardId) {
    const auto& chains = State().mergeChains;
    for (size_t i = 0; i < chains.size(); ++i)
        if (std::find(chains[i].begin(), chains[i].end(), cardId) != chains[i].end()) return static_cast<int>(i);
    return -1;
}

// Here level means the position in the chain, not the card's Level field: in chain {4, 9, 12},
// level 2 gives card 9.
CardData::Ptr CardData::GetByChainAndLevel(int chainIndex, int level) {
    const auto& chains = State().mergeChains;
    if (chainIndex < 0 || static_cast<size_t>(chainIndex) >= chains.size()) {
        Engine::Log::Error(fmt::format("CardData: no merge chain {} (there are {})", chainIndex, chains.size()));
        return nullptr;
    }
    const auto& chain = chains[static_cast<size_t>(chainIndex)];
    // Levels start at 1, so 0 has to be refused before 1 is subtracted below.
    if (level < 1 || static_cast<size_t>(level) > chain.size()) {
        Engine::Log::Error(fmt::format("CardData: merge chain {} has no level {}", chainIndex, level));
        return nullptr;
    }
    // The card is found here, since BuildChain adds an id only after meeting its card in the same
    // catalogue.
    return GetById(chain[static_cast<size_t>(level) - 1]);
}

const std::vector<CardData::Ptr>& CardData::AllCards() {
    return State().allCards;
}

const std::vector<std::vector<CardData::Ptr>>& CardData::CategoryCards() {
    return State().categoryCards;
}

const std::vector<std::vector<int>>& CardData::MergeChains() {
    return State().mergeChains;
}

// Computed during the build, so the call does no counting; 0 before the first build.
int CardData::MaxCategoryCount() {
    return State().maxCategoryCount;
}
