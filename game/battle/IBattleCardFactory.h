/*
 * Declares how a battle card is made from its init parameter: asynchronously, with the shared card
 * as the task's result and a token for cancelling the work.
 */
#pragma once

#include <memory>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "game/battle/BattleCardInitParam.h"
#include "game/battle/BattleCardModel.h"

// Makes the battle deck's cards.
class IBattleCardFactory {
public:
    virtual ~IBattleCardFactory() = default;
    virtual Engine::Task<std::shared_ptr<BattleCardModel>> CreateBattleCardAsync(
        std::shared_ptr<BattleCardInitParam> param, Engine::CancellationToken ct) = 0;
};
