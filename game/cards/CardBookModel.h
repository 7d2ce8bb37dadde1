#pragma once

#include <vector>

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"

enum class CardBookVisibility : int {
    Show = 0,
    Hide = 1,
};

// What the battle and the card book share: whether the book is open, whether an enhancement can be bought (the
// HUD button's badge), and the cards the battle has obtained. It keeps no card data: the book applies the
// obtained ids to the saved card book itself, and neither marking saves or recomputes the notice.
class CardBookModel : public Engine::IDisposable {
public:
    CardBookModel() = default;
    CardBookModel(const CardBookModel&) = delete;
    CardBookModel& operator=(const CardBookModel&) = delete;

    Engine::ReactiveProperty<CardBookVisibility> Visibility{CardBookVisibility::Hide};
    Engine::ReactiveProperty<bool> Notice{false};
    // Ids obtained one at a time (a card entering the deck, a merge result).
    Engine::Subject<int> CardOwned;
    // Ids obtained together (the battle deck).
    Engine::Subject<std::vector<int>> CardsOwned;

    void Show() { Visibility.SetValue(CardBookVisibility::Show); }
    void Hide() { Visibility.SetValue(CardBookVisibility::Hide); }
    bool IsShown() const { return Visibility.Value() != CardBookVisibility::Hide; }
    void MarkCardOwned(int cardId) { CardOwned.OnNext(cardId); }
    void MarkCardsOwned(const std::vector<int>& cardIds) { CardsOwned.OnNext(cardIds); }
    void SetNotice(bool notice) { Notice.SetValue(notice); }
    void Dispose() override;
};
