/*
 * Declares the asynchronous creation of a card for the picking popups, handing back its model
 * together with its view.
 */
#pragma once

#include <memory>
#include <utility>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "game/cards/SelectCardInitParam.h"
#include "game/cards/SelectCardModel.h"

class SelectCardView;

// Makes the cards of the picking popups (card pickup, carry-over).
class ISelectCardFactory {
public:
    using Created = std::pair<std::shared_ptr<SelectCardModel>, Engine::Ref<SelectCardView>>;
    virtual ~ISelectCardFactory() = default;
    // The view comes as a Ref, so check it before use: the card's object may have been destroyed
    // since.
    virtual Engine::Task<Created> CreateAsync(SelectCardInitParam param, Engine::CancellationToken ct) = 0;
};
