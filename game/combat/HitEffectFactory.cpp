/*
 * Turns a hit effect's parameters into a live object: the template is looked up by label and
 * cloned, then a scope is opened for the presenter with the clone's view, a new model and the
 * parameters. The async entry does this work without suspending, so the first use of a label
 * blocks until its asset is loaded.
 */
#include "game/combat/HitEffectFactory.h"

#include <stdexcept>

#include "engine/assets/AssetSystem.h"
#include "engine/core/BlockPool.h"
#include "game/combat/ElementScope.h"
#include "game/combat/HitEffectPresenter.h"

HitEffectFactory::HitEffectFactory(std::shared_ptr<Engine::IObjectResolver> resolver) : resolver(resolver) {
    // Room for ten labels before the table has to rehash.
    templates.reserve(10);
}

Engine::Task<HitEffectCreation> HitEffectFactory::CreateAsync(HitEffectInitParam initParam, Engine::CancellationToken) {
    co_return Create(initParam);
}

HitEffectCreation HitEffectFactory::Create(const HitEffectInitParam& initParam) {
    auto found = templates.find(initParam.AssetLabel());
    if (found == templates.end()) {
        auto loaded = Engine::AssetSystem::Current()
                          .LoadAssetAsync<Engine::GameObject>(initParam.AssetLabel())
                          .WaitForCompletion();
        // Thrown before anything is cached, so a later call with the same label tries the load
        // again.
        if (!loaded) throw std::runtime_error("Hit effect template not found: " + initParam.AssetLabel());
        found = templates.emplace(initParam.AssetLabel(), std::move(loaded)).first;
    }
    HitEffectView* view = Engine::GameObject::Instantiate(found->second->GetComponent<HitEffectView>());
    if (!view) throw std::runtime_error("Hit effect template without a HitEffectView: " + initParam.AssetLabel());
    auto model = Engine::MakePooledShared<HitEffectModel>();
    auto scope = resolver.lock();
    if (!scope) throw std::runtime_error("Hit effect factory used after its scope ended");
    // The parameters are copied into an object of their own, because initParam refers to the copy
    // in CreateAsync's coroutine, which doesn't outlast it.
    ElementScope::Open<HitEffectPresenter>(*scope, "HitEffect", Engine::MakePooledShared<HitEffectInitParam>(initParam),
                                           view, model);
    return {model, Engine::Ref<HitEffectView>(view)};
}
