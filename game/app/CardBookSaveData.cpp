/*
 * Turns the saved flags, ranks and experience into shared CardBookEntry objects and writes them
 * back. Repair has to run before the lookups find anything: it builds one entry for each catalogue
 * card, and the category lists point to the same entries as the card list. From then on changes
 * are made on the entries, and StoreEntry copies one back into the arrays that are saved.
 */
#include "game/app/CardBookSaveData.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "game/master/CardData.h"
#include "game/master/CardDefs.h"
#include "game/services/CollectionUtil.h"

namespace {
// An entry whose category is outside 0 to 4 stays in the card list but goes into no category list.
constexpr int kCategoryCount = 5;
}

CardBookSaveData::EntryPtr CardBookSaveData::GetEntry(int cardId) const {
    const int k = cardId - 1;
    if (k < 0 || k >= static_cast<int>(_cardList.size())) return nullptr;
    return _cardList[static_cast<size_t>(k)];
}

void CardBookSaveData::StoreEntry(const CardBookEntry& entry) {
    const int k = entry.CardId - 1;
    if (!_cardOwnFlag || !_cardRanks || !_cardExps || k < 0 || k >= static_cast<int>(_cardRanks->size()) ||
        k >= static_cast<int>(_cardExps->size()))
        return;
    _cardOwnFlag->SetFlag(k, entry.IsOwned);
    (*_cardRanks)[static_cast<size_t>(k)] = entry.Rank.Value();
    (*_cardExps)[static_cast<size_t>(k)] = entry.Exp;
}

void CardBookSaveData::MarkOwned(int cardId) {
    EntryPtr entry = GetEntry(cardId);
    if (!entry || entry->IsOwned) return;
    entry->IsOwned = true;
    // This writes rank and experience too, so earlier changes to the entry are stored along with
    // the flag.
    StoreEntry(*entry);
}

void CardBookSaveData::MarkOwnedList(const std::vector<int>& cardIds) {
    for (int id : cardIds) MarkOwned(id);
}

const std::vector<CardBookSaveData::EntryPtr>& CardBookSaveData::GetCategoryEntries(CardCategory category) const {
    // Static, so that the returned reference stays valid after the call.
    static const std::vector<EntryPtr> empty;
    const int i = static_cast<int>(category);
    if (i < 0 || i >= static_cast<int>(_categoryLists.size())) return empty;
    return _categoryLists[static_cast<size_t>(i)];
}

// Replaces every entry: a pointer taken before this call stays alive, but is no longer the one the
// lists hold.
void CardBookSaveData::Repair() {
    const int n = static_cast<int>(CardData::AllCards().size());
    if (_cardOwnFlag)
        _cardOwnFlag->Resize(n);
    else
        _cardOwnFlag.emplace(n);
    for (auto* list : {&_cardRanks, &_cardExps}) {
        if (*list)
            CollectionUtil::Resize(**list, n, 0);
        else
            *list = std::vector<int>(static_cast<size_t>(n), 0);
    }
    // The screens count ranks up from the saved one: a rank outside the ladder is brought back onto it.
    int outside = 0;
    for (int& rank : *_cardRanks)
        if (rank < 0 || rank > CardDefs::MaxRank) {
            rank = std::clamp(rank, 0, CardDefs::MaxRank);
            ++outside;
        }
    if (outside > 0)
        Engine::Log::Error(fmt::format("CardBookSaveData: {} saved card ranks were outside 0 to {}; they were clamped",
                                       outside, CardDefs::MaxRank));
    _cardList.clear();
    _cardList.reserve(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
        const CardData::Ptr card = CardData::GetById(k + 1);
        // An id without catalogue data gets the category of value 0 and is listed there.
        const CardCategory category = card ? card->Category : CardCategory{};
        _cardList.push_back(std::make_shared<CardBookEntry>(k + 1, category, (*_cardRanks)[static_cast<size_t>(k)],
                                                            (*_cardExps)[static_cast<size_t>(k)],
                                                            _cardOwnFlag->GetFlag(k)));
    }
    _categoryLists.assign(kCategoryCount, {});
    for (const EntryPtr& entry : _cardList) {
        const int i = static_cast<int>(entry->Category);
        if (i >= 0 && i < kCategoryCount) _categoryLists[static_cast<size_t>(i)].push_back(entry);
    }
}
