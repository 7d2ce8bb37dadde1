#pragma once

#include <memory>

#include "engine/async/AsyncLazy.h"
#include "engine/core/GameObject.h"
#include "engine/di/Deps.h"
#include "engine/di/IObjectResolver.h"
#include "engine/reactive/Disposable.h"
#include "game/cards/ICardBookCardViewFactory.h"

// Makes the card book's cells from one template, loaded once, each bound by a presenter in a scope of its own that
// ends with the cell's object.
class CardBookCardViewFactory : public ICardBookCardViewFactory, public Engine::IDisposable {
public:
    using Dependencies = Engine::Deps<Engine::IObjectResolver>;
    explicit CardBookCardViewFactory(std::shared_ptr<Engine::IObjectResolver> resolver);

    Engine::Task<std::shared_ptr<CardBookCardModel>> CreateAsync(CardBookCardInitParam param,
                                                                 Engine::CancellationToken ct) override;
    void Dispose() override {}

private:
    using TemplateLoad = Engine::AsyncLazy<std::shared_ptr<Engine::GameObject>>;
    static Engine::Task<std::shared_ptr<CardBookCardModel>> Create(std::shared_ptr<TemplateLoad> load,
                                                                   std::shared_ptr<Engine::IObjectResolver> resolver,
                                                                   CardBookCardInitParam param,
                                                                   Engine::CancellationToken ct);

    std::shared_ptr<Engine::IObjectResolver> _resolver;
    std::shared_ptr<TemplateLoad> _template;
};
