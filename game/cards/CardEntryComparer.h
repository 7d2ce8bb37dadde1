#pragma once

// One card as every card list orders it.
struct CardEntry {
    int Level = 0;
    int CardId = 0;
    bool IsRare = false;
};

// The order of every card list: plain cards (and the rare cards of one id range) first, then the other rare
// cards; within each, by level, then by id. Descending reverses every key, so the whole order is reversed.
class CardEntryComparer {
public:
    // The rare cards of this id range sort among the plain cards.
    static constexpr int kPlainRareFirstId = 159;
    static constexpr int kPlainRareLastId = 168;

    explicit CardEntryComparer(bool ascending) : _ascending(ascending) {}

    // Negative, zero or positive.
    int Compare(const CardEntry& x, const CardEntry& y) const;
    // A strict weak order for the standard algorithms.
    bool operator()(const CardEntry& x, const CardEntry& y) const { return Compare(x, y) < 0; }

private:
    bool _ascending;
};
