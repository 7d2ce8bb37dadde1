/*
 * Declares the asynchronous creation of a card book tab, for which the caller gets the model and
 * no view.
 */
#pragma once

#include <memory>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "game/cards/CardBookTabInitParam.h"
#include "game/cards/CardBookTabModel.h"

// Makes the card book's tabs.
class ICardBookTabViewFactory {
public:
    virtual ~ICardBookTabViewFactory() = default;
    // The parameters come by value, so a coroutine can keep them across its waits.
    virtual Engine::Task<std::shared_ptr<CardBookTabModel>> CreateAsync(CardBookTabInitParam param,
                                                                        Engine::CancellationToken ct) = 0;
};
