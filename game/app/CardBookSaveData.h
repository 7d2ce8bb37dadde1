#pragma once

#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "game/app/CardBookEntry.h"
#include "game/services/ChangeableBitFlag.h"

// The card book: which cards the player has met, and their ranks and experience. Card id k + 1 lives at index k
// of the flags and arrays. The entry lists are rebuilt at every read and never saved.
class CardBookSaveData {
public:
    using EntryPtr = std::shared_ptr<CardBookEntry>;

    const std::vector<EntryPtr>& CardList() const { return _cardList; }
    bool IsInitialized() const { return _cardOwnFlag.has_value(); }

    // Null outside 1..card count.
    EntryPtr GetEntry(int cardId) const;
    void StoreEntry(const CardBookEntry& entry);
    void MarkOwned(int cardId);
    void MarkOwnedList(const std::vector<int>& cardIds);
    // The live list of the category (empty for a value outside the enumeration).
    const std::vector<EntryPtr>& GetCategoryEntries(CardCategory category) const;

    // Sizes the flags and arrays to the catalogue and rebuilds the entry lists.
    void Repair();

    const std::optional<Grovana::ChangeableBitFlag>& CardOwnFlag() const { return _cardOwnFlag; }
    const std::optional<std::vector<int>>& CardRanks() const { return _cardRanks; }
    const std::optional<std::vector<int>>& CardExps() const { return _cardExps; }

    static auto JsonMembers() {
        using C = CardBookSaveData;
        using Engine::JsonMember;
        return std::tuple{JsonMember("_cardOwnFlag", &C::_cardOwnFlag), JsonMember("_cardRanks", &C::_cardRanks),
                          JsonMember("_cardExps", &C::_cardExps)};
    }

private:
    std::optional<Grovana::ChangeableBitFlag> _cardOwnFlag;
    std::optional<std::vector<int>> _cardRanks;
    std::optional<std::vector<int>> _cardExps;
    std::vector<EntryPtr> _cardList;
    std::vector<std::vector<EntryPtr>> _categoryLists;
};
