#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/async/AsyncLazy.h"
#include "engine/core/GameObject.h"
#include "engine/di/Deps.h"
#include "engine/di/IObjectResolver.h"
#include "engine/reactive/Disposable.h"
#include "game/combat/IPlayerAttackFactory.h"

// Makes player attacks. Each label's template loads once for the scene, shared by every request; the load is
// bound to the token of the request that started it.
class PlayerAttackFactory : public IPlayerAttackFactory, public Engine::IDisposable {
public:
    using Dependencies = Engine::Deps<Engine::IObjectResolver>;
    explicit PlayerAttackFactory(std::shared_ptr<Engine::IObjectResolver> resolver);

    Engine::Task<PlayerAttackCreation> CreateAsync(PlayerAttackInitParam initParam,
                                                   Engine::CancellationToken ct) override;
    int TemplateCount() const { return static_cast<int>(templates.size()); }
    void Dispose() override {}

private:
    using TemplateLoad = Engine::AsyncLazy<std::shared_ptr<Engine::GameObject>>;
    static Engine::Task<std::shared_ptr<Engine::GameObject>> LoadTemplate(std::string key,
                                                                          Engine::CancellationToken ct);
    PlayerAttackCreation Create(const std::shared_ptr<Engine::GameObject>& original,
                                std::shared_ptr<PlayerAttackInitParam> initParam);

    std::unordered_map<std::string, std::shared_ptr<TemplateLoad>> templates;
    std::weak_ptr<Engine::IObjectResolver> resolver;
};
