#pragma once

#include <memory>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "game/cards/CardViewInitParam.h"
#include "game/cards/CardViewModel.h"

// The only way to make a card face: the caller controls it through the model it gets back.
class ICardViewFactory {
public:
    virtual ~ICardViewFactory() = default;
    virtual Engine::Task<std::shared_ptr<CardViewModel>> CreateAsync(CardViewInitParam param,
                                                                     Engine::CancellationToken ct) = 0;
};
