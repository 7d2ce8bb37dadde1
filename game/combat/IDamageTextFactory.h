/*
 * Interface for creating a damage text from its parameters; the task signals completion and yields
 * no handle.
 */
#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "game/combat/DamageTextInitParam.h"

class IDamageTextFactory {
public:
    virtual ~IDamageTextFactory() = default;
    virtual Engine::Task<void> CreateAsync(DamageTextInitParam initParam, Engine::CancellationToken ct) = 0;
};
