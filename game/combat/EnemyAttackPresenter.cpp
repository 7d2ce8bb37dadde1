/*
 * Joins a projectile's view to its model and to the battle phase. The constructor does all the
 * wiring: it gives the view a callback that deals the model's damage, then subscribes to the phase
 * so that the object is destroyed at EnemyAllDead.
 */
#include "game/combat/EnemyAttackPresenter.h"

#include "engine/core/GameObject.h"
#include "engine/reactive/AddTo.h"
#include "game/combat/IDamageable.h"

EnemyAttackPresenter::EnemyAttackPresenter(Engine::Ref<EnemyAttackView> view, std::shared_ptr<EnemyAttackModel> model,
                                           std::shared_ptr<EnemyAttackInitParam> param,
                                           std::shared_ptr<BattlePhaseModel> phase)
    : param(std::move(param)), view(std::move(view)), model(std::move(model)), phase(std::move(phase)) {
    // A plain pointer: the callback does not own the model, so the presenter's shared pointer must
    // keep it alive while hits can arrive.
    EnemyAttackModel* m = this->model.get();
    this->view->Setup(*this->param, [m](IDamageable& target, Engine::Vector3, Engine::Vector3) {
        target.TakeDamage(m->AttackData());
    });
    Engine::Ref<EnemyAttackView> v = this->view;
    Engine::AddTo(this->phase->Phase().Subscribe([v](BattlePhase p) {
        if (p == BattlePhase::EnemyAllDead && v) Engine::Object::Destroy(v->GetGameObject());
    }),
                  this->view.Get());
}

void EnemyAttackPresenter::Dispose() {
    // A repeated call returns here, so the token source is cancelled and disposed once.
    if (disposed) return;
    disposed = true;
    tokenSource.Cancel();
    tokenSource.Dispose();
}
