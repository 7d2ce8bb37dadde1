#pragma once

#include <vector>

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"

enum class CardBookVisibility : int {
    Show = 0,
    Hide = 1,
};

// The card book's state shared with the battle: whether it is open, its notice badge, and the cards obtained in
// battle, which the card book marks as owned.
class CardBookModel : public Engine::IDisposable {
public:
    CardBookModel() = default;
    CardBookModel(const CardBookModel&) = delete;
    CardBookModel& operator=(const CardBookModel&) = delete;

    void Show() { Visibility.SetValue(CardBookVisibility::Show); }
    void Hide() { Visibility.SetValue(CardBookVisibility::Hide); }
    bool IsShown() const { return Visibility.Value() == CardBookVisibility::Show; }
    void MarkCardOwned(int cardId) { CardOwned.OnNext(cardId); }
    void MarkCardsOwned(const std::vector<int>& cardIds) { CardsOwned.OnNext(cardIds); }
    void Dispose() override;

    Engine::ReactiveProperty<CardBookVisibility> Visibility{CardBookVisibility::Hide};
    Engine::ReactiveProperty<bool> Notice{false};
    Engine::Subject<int> CardOwned;
    Engine::Subject<std::vector<int>> CardsOwned;
};
