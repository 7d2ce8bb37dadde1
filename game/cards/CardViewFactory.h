#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/async/AsyncLazy.h"
#include "engine/core/GameObject.h"
#include "engine/di/Deps.h"
#include "engine/di/IObjectResolver.h"
#include "engine/reactive/Disposable.h"
#include "game/cards/ICardViewFactory.h"

// Makes card faces: loads the card template once (shared by every request), instantiates it, and binds a
// presenter in a small scope of its own that ends with the face's object.
class CardViewFactory : public ICardViewFactory, public Engine::IDisposable {
public:
    using Dependencies = Engine::Deps<Engine::IObjectResolver>;
    explicit CardViewFactory(std::shared_ptr<Engine::IObjectResolver> resolver);

    Engine::Task<std::shared_ptr<CardViewModel>> CreateAsync(CardViewInitParam param,
                                                             Engine::CancellationToken ct) override;
    void Dispose() override {}

private:
    using TemplateLoad = Engine::AsyncLazy<std::shared_ptr<Engine::GameObject>>;

    static Engine::Task<std::shared_ptr<CardViewModel>> Create(std::shared_ptr<TemplateLoad> load,
                                                               std::shared_ptr<Engine::IObjectResolver> resolver,
                                                               CardViewInitParam param, Engine::CancellationToken ct);

    std::unordered_map<std::string, std::shared_ptr<TemplateLoad>> _templateCache;
    std::shared_ptr<Engine::IObjectResolver> _resolver;
};
