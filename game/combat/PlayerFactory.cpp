/*
 * Creates the player from a template that is loaded on first use and kept for later calls.
 * CreateAsync waits for the load, then Create copies the template's view and opens an element
 * scope with a PlayerPresenter for it. The caller gets no handle back, and each call makes another
 * player.
 */
#include "game/combat/PlayerFactory.h"

#include <stdexcept>

#include "game/combat/ElementScope.h"
#include "game/combat/PlayerPresenter.h"
#include "game/combat/PlayerView.h"
#include "game/services/AddressableLoadUtil.h"

PlayerFactory::PlayerFactory(std::shared_ptr<Engine::IObjectResolver> resolver) : resolver(resolver) {}

Engine::Task<std::shared_ptr<Engine::GameObject>> PlayerFactory::LoadTemplate(Engine::CancellationToken ct) {
    Engine::Task<std::shared_ptr<Engine::GameObject>> load =
        AddressableLoadUtil::LoadAsync<Engine::GameObject>(kTemplateKey, std::move(ct), false);
    std::shared_ptr<Engine::GameObject> loaded = co_await load;
    co_return loaded;
}

Engine::Task<void> PlayerFactory::CreateAsync(PlayerInitParam initParam, Engine::CancellationToken ct) {
    auto param = std::make_shared<PlayerInitParam>(std::move(initParam));
    // Stored before the wait, so a second call made during the load joins it instead of starting
    // another.
    if (!_template) _template = std::make_shared<TemplateLoad>(&PlayerFactory::LoadTemplate);
    std::shared_ptr<TemplateLoad> load = _template;
    Engine::Task<std::shared_ptr<Engine::GameObject>> wait = load->GetAsync(ct);
    std::shared_ptr<Engine::GameObject> original = co_await wait;
    Create(original, param);
}

void PlayerFactory::Create(const std::shared_ptr<Engine::GameObject>& original,
                           std::shared_ptr<PlayerInitParam> initParam) {
    const PlayerView* source = original ? original->GetComponent<PlayerView>() : nullptr;
    // A failed check ends CreateAsync with this exception before any view is copied.
    if (!source) throw std::runtime_error(std::string("Player template without a PlayerView: ") + kTemplateKey);
    PlayerView* view = Engine::GameObject::Instantiate(source);
    // Locked only for this call; the factory itself does not prolong the scope's life.
    auto scope = resolver.lock();
    if (!scope) throw std::runtime_error("Player factory used after its scope ended");
    ElementScope::Open<PlayerPresenter>(*scope, "Player", initParam, view);
}
