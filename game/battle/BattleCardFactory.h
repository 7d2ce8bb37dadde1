#pragma once

#include <memory>

#include "engine/async/AsyncLazy.h"
#include "engine/core/GameObject.h"
#include "engine/di/Deps.h"
#include "engine/di/IObjectResolver.h"
#include "engine/reactive/Disposable.h"
#include "game/battle/IBattleCardFactory.h"

// Makes battle cards: the card template is loaded once, on the first request and under its token, and every
// later request waits for that same load (a failed or cancelled load fails them too; nothing is retried). Each
// card gets a scope of its own for its presenter, which ends with the card's object.
class BattleCardFactory : public IBattleCardFactory, public Engine::IDisposable {
public:
    using Dependencies = Engine::Deps<Engine::IObjectResolver>;
    explicit BattleCardFactory(std::shared_ptr<Engine::IObjectResolver> resolver) : _resolver(std::move(resolver)) {}

    Engine::Task<std::shared_ptr<BattleCardModel>> CreateBattleCardAsync(std::shared_ptr<BattleCardInitParam> param,
                                                                         Engine::CancellationToken ct) override;
    void Dispose() override {}

private:
    using TemplateLoad = Engine::AsyncLazy<std::shared_ptr<Engine::GameObject>>;

    static Engine::Task<std::shared_ptr<BattleCardModel>> Create(std::shared_ptr<TemplateLoad> load,
                                                                 std::shared_ptr<Engine::IObjectResolver> resolver,
                                                                 std::shared_ptr<BattleCardInitParam> param,
                                                                 Engine::CancellationToken ct);

    std::shared_ptr<Engine::IObjectResolver> _resolver;
    std::shared_ptr<TemplateLoad> _template;
};
