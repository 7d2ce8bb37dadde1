/*
 * Declares the projectile factory, which keeps its loaded templates between calls and opens a
 * scope for each projectile under the resolver it was given.
 */
#pragma once

#include <memory>

#include "engine/di/Deps.h"
#include "engine/di/IObjectResolver.h"
#include "engine/reactive/Disposable.h"
#include "game/combat/IEnemyAttackFactory.h"
#include "game/combat/TemplateCache.h"

// Makes enemy projectiles, one template load per asset label.
class EnemyAttackFactory : public IEnemyAttackFactory, public Engine::IDisposable {
public:
    using Dependencies = Engine::Deps<Engine::IObjectResolver>;
    explicit EnemyAttackFactory(std::shared_ptr<Engine::IObjectResolver> resolver);

    Engine::Task<EnemyAttackCreation> CreateAsync(EnemyAttackInitParam param, Engine::CancellationToken ct) override;
    const TemplateCache& Templates() const { return templates; }
    void Dispose() override {}

private:
    // Static with an explicit self, so the code shows where the factory is used again after the
    // load.
    static Engine::Task<EnemyAttackCreation> Create(EnemyAttackFactory* self,
                                                    std::shared_ptr<EnemyAttackInitParam> param,
                                                    Engine::CancellationToken ct);
    // Runs after the load, without waiting; a null original throws.
    EnemyAttackCreation Instantiate(const Engine::GameObject* original, std::shared_ptr<EnemyAttackInitParam> param);

    TemplateCache templates;
    // Weak, so the factory does not keep the scope alive and can tell when it has ended.
    std::weak_ptr<Engine::IObjectResolver> resolver;
};
