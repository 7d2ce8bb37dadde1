/*
 * Interface for creating the player from its parameters; the task signals completion and carries
 * no result.
 */
#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "game/combat/PlayerInitParam.h"

class IPlayerFactory {
public:
    virtual ~IPlayerFactory() = default;
    virtual Engine::Task<void> CreateAsync(PlayerInitParam initParam, Engine::CancellationToken ct) = 0;
};
