/*
 * Declares the object that keeps one projectile's parts together for the life of its scope. The
 * resolver supplies what Dependencies lists, in the constructor's order, and construction alone
 * sets the projectile going; no separate start call is needed.
 */
#pragma once

#include <memory>

#include "engine/async/CancellationTokenSource.h"
#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/reactive/Disposable.h"
#include "game/battle_shared/BattlePhaseModel.h"
#include "game/combat/EnemyAttackInitParam.h"
#include "game/combat/EnemyAttackModel.h"
#include "game/combat/EnemyAttackView.h"

// One enemy projectile: its hit damages what it touches, and it goes once the wave's last enemy is defeated.
class EnemyAttackPresenter : public Engine::IDisposable {
public:
    using Dependencies =
        Engine::Deps<Engine::Ref<EnemyAttackView>, EnemyAttackModel, EnemyAttackInitParam, BattlePhaseModel>;

    EnemyAttackPresenter(Engine::Ref<EnemyAttackView> view, std::shared_ptr<EnemyAttackModel> model,
                         std::shared_ptr<EnemyAttackInitParam> param, std::shared_ptr<BattlePhaseModel> phase);
    void Dispose() override;

private:
    std::shared_ptr<EnemyAttackInitParam> param;
    // A reference, not ownership: the view belongs to its game object, which may be destroyed
    // first.
    Engine::Ref<EnemyAttackView> view;
    // Keeps alive the model that the view's hit callback points to.
    std::shared_ptr<EnemyAttackModel> model;
    Engine::CancellationTokenSource tokenSource;
    std::shared_ptr<BattlePhaseModel> phase;
    bool disposed = false;
};
