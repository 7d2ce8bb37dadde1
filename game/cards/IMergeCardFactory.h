/*
 * Declares the asynchronous creation of a merge list card, handing back its model together with
 * its view.
 */
#pragma once

#include <memory>
#include <utility>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "game/cards/MergeCardInitParam.h"
#include "game/cards/MergeCardModel.h"

class MergeCardView;

// Makes the merge list's cards.
class IMergeCardFactory {
public:
    using Created = std::pair<std::shared_ptr<MergeCardModel>, Engine::Ref<MergeCardView>>;
    virtual ~IMergeCardFactory() = default;
    // The view comes as a Ref, so check it before use: the card's object may have been destroyed
    // since.
    virtual Engine::Task<Created> CreateAsync(MergeCardInitParam param, Engine::CancellationToken ct) = 0;
};
