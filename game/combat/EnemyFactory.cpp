/*
 * Builds an enemy from its spawn request in the same steps as the projectile factory: load the
 * template by asset label, copy it, make the model from the row, and open a scope that joins view
 * and model through the presenter. The caller receives the model alone and follows the enemy
 * through it.
 */
#include "game/combat/EnemyFactory.h"

#include <stdexcept>

#include "engine/core/BlockPool.h"
#include "game/combat/ElementScope.h"
#include "game/combat/EnemyLayers.h"
#include "game/combat/EnemyPresenter.h"
#include "game/combat/EnemyView.h"

EnemyFactory::EnemyFactory(std::shared_ptr<Engine::IObjectResolver> resolver) : resolver(resolver) {
    // Layers are set up before this factory can make an enemy; the call may be repeated.
    EnemyLayers::Setup();
}

Engine::Task<std::shared_ptr<EnemyModel>> EnemyFactory::CreateAsync(std::shared_ptr<EnemyInitParam> param,
                                                                    Engine::CancellationToken ct) {
    return Create(this, std::move(param), std::move(ct));
}

Engine::Task<std::shared_ptr<EnemyModel>> EnemyFactory::Create(EnemyFactory* self,
                                                               std::shared_ptr<EnemyInitParam> param,
                                                               Engine::CancellationToken ct) {
    // The factory may go with its scene while the load runs; keep only what outlives it.
    std::weak_ptr<Engine::IObjectResolver> scope = self->resolver;
    Engine::Task<std::shared_ptr<Engine::GameObject>> load = self->templates.GetAsync(param->Row().AssetLabel, ct);
    std::shared_ptr<Engine::GameObject> original = co_await load;
    // Asks the local weak pointer, not self, which may have ended during the load; only a living
    // scope allows the call below.
    if (scope.expired()) throw std::runtime_error("Enemy factory used after its scope ended");
    co_return self->Instantiate(original.get(), std::move(param));
}

std::shared_ptr<EnemyModel> EnemyFactory::Instantiate(const Engine::GameObject* original,
                                                      std::shared_ptr<EnemyInitParam> param) {
    // Refers into param, so it is used only before param is moved into the scope.
    const EnemyMasterRow& row = param->Row();
    if (!original) throw std::runtime_error("No enemy template: " + row.AssetLabel);
    Engine::GameObject* copy = Engine::GameObject::Instantiate(original);
    auto* view = copy->GetComponent<EnemyView>();
    if (!view) {
        Engine::Object::Destroy(copy);
        throw std::runtime_error("Enemy template without an EnemyView: " + row.AssetLabel);
    }
    // The row's hit points serve as both maximum and starting value: 30 gives 30 of 30, at a rate
    // of 1. The enemy starts in the Appear state with an id of its own.
    auto model = Engine::MakePooledShared<EnemyModel>(row.ID, static_cast<float>(row.Hp), row.Power, row.LongRangePower,
                                                      row.DirectAttackId, row.LongRangeAttackId, row.DropMoney);
    auto scope = resolver.lock();
    if (!scope) throw std::runtime_error("Enemy factory used after its scope ended");
    // The scope and the caller share this one model, so damage applied by either side shows to
    // both.
    ElementScope::Open<EnemyPresenter>(*scope, "Enemy", std::move(param), view, model);
    return model;
}
