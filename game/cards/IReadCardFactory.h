/*
 * Declares the asynchronous creation of a deck list card, handing back its model together with its
 * view.
 */
#pragma once

#include <memory>
#include <utility>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "game/cards/ReadCardInitParam.h"
#include "game/cards/ReadCardModel.h"

class ReadCardView;

// Makes the deck list's cards.
class IReadCardFactory {
public:
    using Created = std::pair<std::shared_ptr<ReadCardModel>, Engine::Ref<ReadCardView>>;
    virtual ~IReadCardFactory() = default;
    // The view comes as a Ref, so check it before use: the card's object may be gone.
    virtual Engine::Task<Created> CreateAsync(ReadCardInitParam param, Engine::CancellationToken ct) = 0;
};
