/*
 * Declares the asynchronous creation of a card book cell, for which the caller gets the model and
 * no view.
 */
#pragma once

#include <memory>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "game/cards/CardBookCardInitParam.h"
#include "game/cards/CardBookCardModel.h"

// Makes the card book's cells.
class ICardBookCardViewFactory {
public:
    virtual ~ICardBookCardViewFactory() = default;
    // The parameters come by value, so a coroutine can keep them across its waits.
    virtual Engine::Task<std::shared_ptr<CardBookCardModel>> CreateAsync(CardBookCardInitParam param,
                                                                         Engine::CancellationToken ct) = 0;
};
