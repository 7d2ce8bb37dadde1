/*
 * Turns a request for an enemy projectile into a live object on the battle canvas. CreateAsync
 * moves the request to shared storage, the coroutine Create waits for the template of the row's
 * asset label, and Instantiate copies it, builds the model and opens a scope for the presenter.
 * The caller gets the model and a reference to the view. A missing template, a template without a
 * view or an ended scope throws.
 */
#include "game/combat/EnemyAttackFactory.h"

#include <stdexcept>

#include "engine/core/BlockPool.h"
#include "game/combat/ElementScope.h"
#include "game/combat/EnemyAttackPresenter.h"
#include "game/combat/EnemyAttackView.h"
#include "game/combat/EnemyLayers.h"

EnemyAttackFactory::EnemyAttackFactory(std::shared_ptr<Engine::IObjectResolver> resolver) : resolver(resolver) {
    EnemyLayers::Setup();
}

Engine::Task<EnemyAttackCreation> EnemyAttackFactory::CreateAsync(EnemyAttackInitParam param,
                                                                  Engine::CancellationToken ct) {
    // The request moves into a shared block because it must last through the load and is then
    // handed on to the presenter.
    return Create(this, Engine::MakePooledShared<EnemyAttackInitParam>(std::move(param)), std::move(ct));
}

Engine::Task<EnemyAttackCreation> EnemyAttackFactory::Create(EnemyAttackFactory* self,
                                                             std::shared_ptr<EnemyAttackInitParam> param,
                                                             Engine::CancellationToken ct) {
    // Taken before the wait: on resuming, the factory itself may be gone, so this local copy is
    // asked first and self is touched again only if the scope still lives.
    std::weak_ptr<Engine::IObjectResolver> scope = self->resolver;
    Engine::Task<std::shared_ptr<Engine::GameObject>> load = self->templates.GetAsync(param->Row().AssetLabel, ct);
    std::shared_ptr<Engine::GameObject> original = co_await load;
    if (scope.expired()) throw std::runtime_error("Enemy attack factory used after its scope ended");
    co_return self->Instantiate(original.get(), std::move(param));
}

EnemyAttackCreation EnemyAttackFactory::Instantiate(const Engine::GameObject* original,
                                                    std::shared_ptr<EnemyAttackInitParam> param) {
    if (!original) throw std::runtime_error("No enemy attack template: " + param->Row().AssetLabel);
    Engine::GameObject* copy = Engine::GameObject::Instantiate(original);
    auto* view = copy->GetComponent<EnemyAttackView>();
    if (!view) {
        // The copy already exists here, so it is destroyed before the throw and no stray object
        // stays behind.
        Engine::Object::Destroy(copy);
        throw std::runtime_error("Enemy attack template without an EnemyAttackView: " + param->Row().AssetLabel);
    }
    // Reads the power before param is moved into the scope below; after that move param is empty.
    auto model = Engine::MakePooledShared<EnemyAttackModel>(param->Power());
    auto scope = resolver.lock();
    if (!scope) throw std::runtime_error("Enemy attack factory used after its scope ended");
    ElementScope::Open<EnemyAttackPresenter>(*scope, "EnemyAttack", std::move(param), view, model);
    return {model, Engine::Ref<EnemyAttackView>(view)};
}
