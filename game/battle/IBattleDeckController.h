#pragma once

#include <memory>
#include <vector>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Vector3.h"

// The deck of one battle: builds it from the saved cards, sends the card the lane releases down the belt, brings
// every card back once all are played, and lets a picked card join.
class IBattleDeckController {
public:
    virtual ~IBattleDeckController() = default;

    virtual Engine::Task<void> BuildDeckAsync(Engine::CancellationToken ct) = 0;
    // The cards' ids in deck order.
    virtual std::vector<int> GetCardIds() const = 0;
    virtual std::shared_ptr<std::vector<int>> GetCardIdList() const = 0;
    // The saved cards past the most a battle plays, in their saved order: every save of the deck keeps them after it.
    virtual const std::vector<int>& HeldBackCardIds() const = 0;
    // Puts the picked card on top of the pile, so that it is the next to leave; nothing without one.
    virtual void InsertPendingCard() = 0;
    // Starts sending every card back (shuffled), with the combat clock paused while it does.
    virtual void ReturnCardsToDeck() = 0;
    virtual void StartLaneMove(int listPosition) = 0;
    // A card picked after a wave: it flies in from where the pickup showed it and waits for the next fire.
    virtual void AddNewCard(int cardId, Engine::Vector3 position, Engine::Vector3 scale) = 0;
    // Keeps `cardIds` itself as the deck list's ids (shared, not copied) and totals the cards' levels.
    virtual void SetOwnedCardIds(std::shared_ptr<std::vector<int>> cardIds) = 0;
    // After a cleared wave: offers the pickup's candidates, and once the picked card has landed moves the battle
    // on to the next wave.
    virtual void StartCardPickup(bool isBoss) = 0;
};
