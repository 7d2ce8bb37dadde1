#pragma once

#include <memory>

#include "engine/async/AsyncLazy.h"
#include "engine/core/GameObject.h"
#include "engine/di/Deps.h"
#include "engine/di/IObjectResolver.h"
#include "engine/reactive/Disposable.h"
#include "game/cards/IMergeCardFactory.h"

// Makes the merge list's cards from one template, loaded once, each bound by a presenter in a scope of its own
// that ends with the card's object.
class MergeCardFactory : public IMergeCardFactory, public Engine::IDisposable {
public:
    using Dependencies = Engine::Deps<Engine::IObjectResolver>;
    explicit MergeCardFactory(std::shared_ptr<Engine::IObjectResolver> resolver);

    Engine::Task<Created> CreateAsync(MergeCardInitParam param, Engine::CancellationToken ct) override;
    void Dispose() override {}

private:
    using TemplateLoad = Engine::AsyncLazy<std::shared_ptr<Engine::GameObject>>;
    static Engine::Task<Created> Create(std::shared_ptr<TemplateLoad> load,
                                        std::shared_ptr<Engine::IObjectResolver> resolver, MergeCardInitParam param,
                                        Engine::CancellationToken ct);

    std::shared_ptr<Engine::IObjectResolver> _resolver;
    std::shared_ptr<TemplateLoad> _template;
};
