/*
 * Interface that creates an enemy attack asynchronously and yields its model and view together.
 */
#pragma once

#include <memory>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "game/combat/EnemyAttackInitParam.h"
#include "game/combat/EnemyAttackModel.h"

class EnemyAttackView;

/* The model is shared with whoever holds this result, while the view is only referenced and should
   be checked before use. */
struct EnemyAttackCreation {
    std::shared_ptr<EnemyAttackModel> Model;
    Engine::Ref<EnemyAttackView> View;
};

class IEnemyAttackFactory {
public:
    virtual ~IEnemyAttackFactory() = default;
    virtual Engine::Task<EnemyAttackCreation> CreateAsync(EnemyAttackInitParam param, Engine::CancellationToken ct) = 0;
};
