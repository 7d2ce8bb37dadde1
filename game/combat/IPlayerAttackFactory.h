/*
 * Interface that creates a player attack and yields its model and view as a pair.
 */
#pragma once

#include <memory>
#include <utility>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "game/combat/PlayerAttackInitParam.h"

/* Declared by name only for the alias below; code that uses the members of either object must
   include its full definition. */
class PlayerAttackModel;
class PlayerAttackView;

using PlayerAttackCreation = std::pair<std::shared_ptr<PlayerAttackModel>, Engine::Ref<PlayerAttackView>>;

class IPlayerAttackFactory {
public:
    virtual ~IPlayerAttackFactory() = default;
    virtual Engine::Task<PlayerAttackCreation> CreateAsync(PlayerAttackInitParam initParam,
                                                           Engine::CancellationToken ct) = 0;
};
