/*
 * Hands out the player character through the IPlayerFactory interface. CreateAsync takes the init
 * parameter with the player's anchor, and the template GameObject comes from an AsyncLazy load.
 */
#pragma once

#include <memory>

#include "engine/async/AsyncLazy.h"
#include "engine/core/GameObject.h"
#include "engine/di/Deps.h"
#include "engine/di/IObjectResolver.h"
#include "engine/reactive/Disposable.h"
#include "game/combat/IPlayerFactory.h"

// Makes the player character once per scene; the template's load starts with the first request.
class PlayerFactory : public IPlayerFactory, public Engine::IDisposable {
public:
    static constexpr const char* kTemplateKey = "Player/Knight";

    using Dependencies = Engine::Deps<Engine::IObjectResolver>;
    explicit PlayerFactory(std::shared_ptr<Engine::IObjectResolver> resolver);

    Engine::Task<void> CreateAsync(PlayerInitParam initParam, Engine::CancellationToken ct) override;
    void Dispose() override {}

private:
    using TemplateLoad = Engine::AsyncLazy<std::shared_ptr<Engine::GameObject>>;
    // Static, so a running load does not depend on a factory instance.
    static Engine::Task<std::shared_ptr<Engine::GameObject>> LoadTemplate(Engine::CancellationToken ct);
    void Create(const std::shared_ptr<Engine::GameObject>& original, std::shared_ptr<PlayerInitParam> initParam);

    std::shared_ptr<TemplateLoad> _template;
    // Weak, so the factory does not keep the resolver alive; lock it and check the result before
    // use.
    std::weak_ptr<Engine::IObjectResolver> resolver;
};
