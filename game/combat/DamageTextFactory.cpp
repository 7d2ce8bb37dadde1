/*
 * Turns a hit into a number on screen: it clones the template's view, then opens a child scope
 * that joins view, init param and a new model in a presenter. A missing template, view or scope
 * throws.
 */
#include "game/combat/DamageTextFactory.h"

#include <stdexcept>

#include "engine/assets/AssetSystem.h"
#include "engine/core/BlockPool.h"
#include "game/combat/DamageTextPresenter.h"
#include "game/combat/ElementScope.h"

DamageTextFactory::DamageTextFactory(std::shared_ptr<Engine::IObjectResolver> resolver) : resolver(resolver) {}

// Runs to its end without suspending and does not look at the token.
Engine::Task<void> DamageTextFactory::CreateAsync(DamageTextInitParam initParam, Engine::CancellationToken) {
    Create(initParam);
    co_return;
}

void DamageTextFactory::Create(const DamageTextInitParam& initParam) {
    if (!_template) {
        // Waits for the load on the first call; later calls reuse the kept template.
        _template = Engine::AssetSystem::Current().LoadAssetAsync<Engine::GameObject>(kTemplateKey).WaitForCompletion();
        if (!_template) throw std::runtime_error(std::string("Damage number template not found: ") + kTemplateKey);
    }
    DamageTextView* view = Engine::GameObject::Instantiate(_template->GetComponent<DamageTextView>());
    if (!view) throw std::runtime_error("Damage number template without a DamageTextView");
    // The resolver is held weakly, so the factory does not keep its own scope alive.
    auto scope = resolver.lock();
    if (!scope) throw std::runtime_error("Damage number factory used after its scope ended");
    ElementScope::Open<DamageTextPresenter>(*scope, "DamageText",
                                            Engine::MakePooledShared<DamageTextInitParam>(initParam), view,
                                            Engine::MakePooledShared<DamageTextModel>());
}
