#pragma once

#include <memory>

#include "engine/di/Deps.h"
#include "engine/di/IObjectResolver.h"
#include "engine/reactive/Disposable.h"
#include "game/combat/IEnemyFactory.h"
#include "game/combat/TemplateCache.h"

// Makes enemies: one template load per asset label, an instance of it, the model from the row, and a child
// scope with the enemy's presenter that ends with the view's object.
class EnemyFactory : public IEnemyFactory, public Engine::IDisposable {
public:
    using Dependencies = Engine::Deps<Engine::IObjectResolver>;
    explicit EnemyFactory(std::shared_ptr<Engine::IObjectResolver> resolver);

    Engine::Task<std::shared_ptr<EnemyModel>> CreateAsync(std::shared_ptr<EnemyInitParam> param,
                                                          Engine::CancellationToken ct) override;
    const TemplateCache& Templates() const { return templates; }
    void Dispose() override {}

private:
    static Engine::Task<std::shared_ptr<EnemyModel>> Create(EnemyFactory* self, std::shared_ptr<EnemyInitParam> param,
                                                            Engine::CancellationToken ct);
    std::shared_ptr<EnemyModel> Instantiate(const Engine::GameObject* original, std::shared_ptr<EnemyInitParam> param);

    TemplateCache templates{10};
    std::weak_ptr<Engine::IObjectResolver> resolver;
};
