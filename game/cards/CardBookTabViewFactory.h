#pragma once

#include <memory>

#include "engine/async/AsyncLazy.h"
#include "engine/core/GameObject.h"
#include "engine/di/Deps.h"
#include "engine/di/IObjectResolver.h"
#include "engine/reactive/Disposable.h"
#include "game/cards/ICardBookTabViewFactory.h"

// Makes the card book's tabs from one template, loaded once, each bound by a presenter in a scope of its own that
// ends with the tab's object.
class CardBookTabViewFactory : public ICardBookTabViewFactory, public Engine::IDisposable {
public:
    using Dependencies = Engine::Deps<Engine::IObjectResolver>;
    explicit CardBookTabViewFactory(std::shared_ptr<Engine::IObjectResolver> resolver);

    Engine::Task<std::shared_ptr<CardBookTabModel>> CreateAsync(CardBookTabInitParam param,
                                                                Engine::CancellationToken ct) override;
    void Dispose() override {}

private:
    using TemplateLoad = Engine::AsyncLazy<std::shared_ptr<Engine::GameObject>>;
    static Engine::Task<std::shared_ptr<CardBookTabModel>> Create(std::shared_ptr<TemplateLoad> load,
                                                                  std::shared_ptr<Engine::IObjectResolver> resolver,
                                                                  CardBookTabInitParam param,
                                                                  Engine::CancellationToken ct);

    std::shared_ptr<Engine::IObjectResolver> _resolver;
    std::shared_ptr<TemplateLoad> _template;
};
