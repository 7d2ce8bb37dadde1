/*
 * Turns a request for a player attack into a live object with its own model and presenter.
 * CreateAsync finds or starts the template load for the label and waits for it; Create then copies
 * the template's view, builds the model and opens an element scope that joins them. The caller
 * gets back the model, for aiming, and a reference to the view.
 */
#include "game/combat/PlayerAttackFactory.h"

#include <stdexcept>

#include "engine/core/BlockPool.h"
#include "game/combat/ElementScope.h"
#include "game/combat/PlayerAttackModel.h"
#include "game/combat/PlayerAttackPresenter.h"
#include "game/combat/PlayerAttackView.h"
#include "game/services/AddressableLoadUtil.h"

PlayerAttackFactory::PlayerAttackFactory(std::shared_ptr<Engine::IObjectResolver> resolver) : resolver(resolver) {}

Engine::Task<std::shared_ptr<Engine::GameObject>> PlayerAttackFactory::LoadTemplate(std::string key,
                                                                                    Engine::CancellationToken ct) {
    Engine::Task<std::shared_ptr<Engine::GameObject>> load =
        AddressableLoadUtil::LoadAsync<Engine::GameObject>(key, std::move(ct), false);
    std::shared_ptr<Engine::GameObject> loaded = co_await load;
    co_return loaded;
}

Engine::Task<PlayerAttackCreation> PlayerAttackFactory::CreateAsync(PlayerAttackInitParam initParam,
                                                                    Engine::CancellationToken ct) {
    auto param = Engine::MakePooledShared<PlayerAttackInitParam>(std::move(initParam));
    // A reference into the map, so filling an empty entry below stores the load for later requests
    // with the same label. Requests that arrive before the load ends find the entry and wait on
    // the same one.
    std::shared_ptr<TemplateLoad>& entry = templates[param->AssetLabel()];
    if (!entry) {
        std::string key = param->AssetLabel();
        entry = std::make_shared<TemplateLoad>(
            [key](Engine::CancellationToken token) { return LoadTemplate(key, std::move(token)); });
    }
    // This coroutine's own share of the load, held across the wait below.
    std::shared_ptr<TemplateLoad> load = entry;
    Engine::Task<std::shared_ptr<Engine::GameObject>> wait = load->GetAsync(ct);
    std::shared_ptr<Engine::GameObject> original = co_await wait;
    co_return Create(original, param);
}

PlayerAttackCreation PlayerAttackFactory::Create(const std::shared_ptr<Engine::GameObject>& original,
                                                 std::shared_ptr<PlayerAttackInitParam> initParam) {
    const PlayerAttackView* source = original ? original->GetComponent<PlayerAttackView>() : nullptr;
    // Checked before anything is copied, so a missing or wrong template leaves no stray object
    // behind.
    if (!source)
        throw std::runtime_error("Player attack template without a PlayerAttackView: " + initParam->AssetLabel());
    PlayerAttackView* view = Engine::GameObject::Instantiate(source);
    auto model = Engine::MakePooledShared<PlayerAttackModel>(initParam->AttackData(), initParam->AttackType());
    // The resolver is held weakly, so the factory does not keep its scope alive.
    auto scope = resolver.lock();
    if (!scope) throw std::runtime_error("Player attack factory used after its scope ended");
    ElementScope::Open<PlayerAttackPresenter>(*scope, "PlayerAttack", initParam, view, model);
    return {model, Engine::Ref<PlayerAttackView>(view)};
}
