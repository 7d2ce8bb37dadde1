/*
 * Builds selectable cards from one template shared by all calls. Each creation waits for that
 * template, copies its view, fills a model from the card data and resolves the presenter in a
 * scope of its own. The caller gets the model and the view; the presenter stays with the scope,
 * which is tied to the card's object.
 */
#include "game/cards/SelectCardFactory.h"

#include <stdexcept>

#include "engine/di/ContainerBuilder.h"
#include "engine/reactive/AddTo.h"
#include "game/app/SaveDataService.h"
#include "game/battle_shared/BattlePlayTimeCounter.h"
#include "game/cards/CardListAssets.h"
#include "game/cards/ICardViewFactory.h"
#include "game/cards/SelectCardPresenter.h"
#include "game/cards/SelectCardView.h"
#include "game/services/AddressableLoadUtil.h"
#include "game/services/PlayTimeCounter.h"

namespace {

Engine::Task<std::shared_ptr<Engine::GameObject>> LoadSelectCardTemplate(Engine::CancellationToken ct) {
    Engine::Task<std::shared_ptr<Engine::GameObject>> load =
        AddressableLoadUtil::LoadAsync<Engine::GameObject>(CardListAssets::SelectCardKey, ct, false);
    std::shared_ptr<Engine::GameObject> loaded = co_await load;
    co_return loaded;
}

}  // namespace

SelectCardFactory::SelectCardFactory(std::shared_ptr<Engine::IObjectResolver> resolver)
    : _resolver(std::move(resolver)), _template(std::make_shared<TemplateLoad>(LoadSelectCardTemplate)) {}

Engine::Task<ISelectCardFactory::Created> SelectCardFactory::CreateAsync(SelectCardInitParam param,
                                                                         Engine::CancellationToken ct) {
    // Create receives its own shared pointers to the load and the resolver, so a creation that is
    // still waiting does not depend on the factory's members.
    return Create(_template, _resolver, std::move(param), std::move(ct));
}

Engine::Task<ISelectCardFactory::Created> SelectCardFactory::Create(std::shared_ptr<TemplateLoad> load,
                                                                    std::shared_ptr<Engine::IObjectResolver> resolver,
                                                                    SelectCardInitParam param,
                                                                    Engine::CancellationToken ct) {
    if (!param.CardDataValue) throw std::invalid_argument("SelectCardFactory: a selectable card needs a card");
    Engine::Task<std::shared_ptr<Engine::GameObject>> wait = load->GetAsync(ct);
    std::shared_ptr<Engine::GameObject> cardTemplate = co_await wait;
    // Checked before anything is instantiated, so a creation cancelled during the wait leaves no
    // card object behind.
    ct.ThrowIfCancellationRequested();
    const SelectCardView* source = cardTemplate ? cardTemplate->GetComponent<SelectCardView>() : nullptr;
    // Covers both a load that gave no object and a template without the component.
    if (!source) throw std::runtime_error("SelectCardFactory: the selectable card template has no SelectCardView");
    SelectCardView* view = Engine::GameObject::Instantiate(source);
    const CardData& card = *param.CardDataValue;
    // Four ints are passed among these arguments; the compiler would not notice two of them
    // changing places.
    auto model = std::make_shared<SelectCardModel>(card.Id, param.Index, card.Level, card.LevelUpCardId, card.IsRare);
    auto initParam = std::make_shared<SelectCardInitParam>(std::move(param));
    std::shared_ptr<Engine::IObjectResolver> scope = resolver->CreateScope(
        [&](Engine::ContainerBuilder& builder) {
            builder.RegisterInstance(initParam);
            builder.RegisterComponent(view);
            builder.RegisterInstance(model);
            builder.Register<SelectCardPresenter>(Engine::Lifetime::Scoped);
        },
        "SelectCard");
    // The result is dropped on purpose: resolving runs the presenter's constructor, which does all
    // the binding, and the scoped lifetime keeps the instance in the scope.
    scope->Resolve<SelectCardPresenter>();
    // Destroying the card's object, as the SelfDestroy state does, ends the scope too.
    Engine::AddTo(scope, view->GetGameObject());
    co_return Created{model, view};
}
