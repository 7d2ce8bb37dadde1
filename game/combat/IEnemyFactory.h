/*
 * Interface that creates an enemy from shared parameters and yields only its model, so a caller
 * gets no view from it.
 */
#pragma once

#include <memory>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "game/combat/EnemyInitParam.h"
#include "game/combat/EnemyModel.h"

class IEnemyFactory {
public:
    virtual ~IEnemyFactory() = default;
    virtual Engine::Task<std::shared_ptr<EnemyModel>> CreateAsync(std::shared_ptr<EnemyInitParam> param,
                                                                  Engine::CancellationToken ct) = 0;
};
