/*
 * Turns a card request into a live card: a clone of a shared template, a model and a presenter,
 * joined in a dependency scope. CreateBattleCardAsync hands the shared load to the coroutine
 * Create, which awaits it, clones the view, fills the model and resolves the presenter. The caller
 * gets only the model; view and presenter react to it from then on.
 */
#include "game/battle/BattleCardFactory.h"

#include <stdexcept>

#include "engine/di/ContainerBuilder.h"
#include "engine/reactive/AddTo.h"
#include "game/battle/BattleCardAssets.h"
#include "game/battle/BattleCardPresenter.h"
#include "game/battle/BattleCardView.h"
#include "game/services/AddressableLoadUtil.h"

namespace {

Engine::Task<std::shared_ptr<Engine::GameObject>> LoadTemplate(Engine::CancellationToken ct) {
    Engine::Task<std::shared_ptr<Engine::GameObject>> load =
        AddressableLoadUtil::LoadAsync<Engine::GameObject>(BattleCardAssets::BattleCardKey, ct, false);
    std::shared_ptr<Engine::GameObject> loaded = co_await load;
    co_return loaded;
}

}  // namespace

Engine::Task<std::shared_ptr<BattleCardModel>> BattleCardFactory::CreateBattleCardAsync(
    std::shared_ptr<BattleCardInitParam> param, Engine::CancellationToken ct) {
    if (!_template) _template = std::make_shared<TemplateLoad>(LoadTemplate);
    return Create(_template, _resolver, std::move(param), std::move(ct));
}

// Static, with everything passed by value: the coroutine frame shares ownership of the load,
// resolver and param, and touches no factory member after the await.
Engine::Task<std::shared_ptr<BattleCardModel>> BattleCardFactory::Create(
    std::shared_ptr<TemplateLoad> load, std::shared_ptr<Engine::IObjectResolver> resolver,
    std::shared_ptr<BattleCardInitParam> param, Engine::CancellationToken ct) {
    if (!param || !param->CardDataValue) throw std::invalid_argument("BattleCardFactory: a battle card needs a card");
    Engine::Task<std::shared_ptr<Engine::GameObject>> wait = load->GetAsync(ct);
    std::shared_ptr<Engine::GameObject> cardTemplate = co_await wait;
    ct.ThrowIfCancellationRequested();
    const BattleCardView* source = cardTemplate ? cardTemplate->GetComponent<BattleCardView>() : nullptr;
    if (!source) throw std::runtime_error("BattleCardFactory: the battle card template has no BattleCardView");
    BattleCardView* view = Engine::GameObject::Instantiate(source);
    const CardData& card = *param->CardDataValue;
    auto model = std::make_shared<BattleCardModel>(card.Id, card.Level, card.LevelUpCardId);
    // Must precede resolving the presenter, whose constructor reads the stack offset made from
    // this index to place the card.
    model->SetPositionIndex(param->ListPosition);
    model->SetDeckSize(param->DeckSize);
    std::shared_ptr<Engine::IObjectResolver> scope = resolver->CreateScope(
        [&](Engine::ContainerBuilder& builder) {
            builder.RegisterInstance(param);
            builder.RegisterComponent(view);
            builder.RegisterInstance(model);
            builder.Register<BattleCardPresenter>(Engine::Lifetime::Scoped);
        },
        "BattleCard");
    // Resolved for the work its constructor does: parenting, subscribing and starting the face
    // load.
    scope->Resolve<BattleCardPresenter>();
    Engine::AddTo(scope, view->GetGameObject());
    co_return model;
}
