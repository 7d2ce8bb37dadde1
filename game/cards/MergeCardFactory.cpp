/*
 * Creates merge cards by copying a lazily loaded template. For a card, Create waits for the
 * template, instantiates its view, fills a model from the card's master data and opens a child
 * scope in which a presenter joins the two. That scope is tied to the card's object, so destroying
 * the object also ends the presenter's scope.
 */
#include "game/cards/MergeCardFactory.h"

#include <stdexcept>

#include "engine/di/ContainerBuilder.h"
#include "engine/reactive/AddTo.h"
#include "game/app/SaveDataService.h"
#include "game/cards/CardBookModel.h"
#include "game/cards/ICardViewFactory.h"
#include "game/cards/MergeCardListAssets.h"
#include "game/cards/MergeCardPresenter.h"
#include "game/cards/MergeCardView.h"
#include "game/services/AddressableLoadUtil.h"

namespace {

Engine::Task<std::shared_ptr<Engine::GameObject>> LoadMergeCardTemplate(Engine::CancellationToken ct) {
    Engine::Task<std::shared_ptr<Engine::GameObject>> load =
        AddressableLoadUtil::LoadAsync<Engine::GameObject>(MergeCardListAssets::MergeCardKey, ct, false);
    std::shared_ptr<Engine::GameObject> loaded = co_await load;
    co_return loaded;
}

}  // namespace

MergeCardFactory::MergeCardFactory(std::shared_ptr<Engine::IObjectResolver> resolver)
    : _resolver(std::move(resolver)), _template(std::make_shared<TemplateLoad>(LoadMergeCardTemplate)) {}

Engine::Task<IMergeCardFactory::Created> MergeCardFactory::CreateAsync(MergeCardInitParam param,
                                                                       Engine::CancellationToken ct) {
    // Create is static and gets shared pointers, so a card still waiting for the template does not
    // depend on this factory staying alive.
    return Create(_template, _resolver, std::move(param), std::move(ct));
}

Engine::Task<IMergeCardFactory::Created> MergeCardFactory::Create(std::shared_ptr<TemplateLoad> load,
                                                                  std::shared_ptr<Engine::IObjectResolver> resolver,
                                                                  MergeCardInitParam param,
                                                                  Engine::CancellationToken ct) {
    if (!param.CardDataValue) throw std::invalid_argument("MergeCardFactory: a merge card needs a card");
    Engine::Task<std::shared_ptr<Engine::GameObject>> wait = load->GetAsync(ct);
    std::shared_ptr<Engine::GameObject> cardTemplate = co_await wait;
    // The caller may have cancelled during the wait; stopping here leaves no half-built card
    // behind.
    ct.ThrowIfCancellationRequested();
    const MergeCardView* source = cardTemplate ? cardTemplate->GetComponent<MergeCardView>() : nullptr;
    if (!source) throw std::runtime_error("MergeCardFactory: the merge card template has no MergeCardView");
    MergeCardView* view = Engine::GameObject::Instantiate(source);
    const CardData& card = *param.CardDataValue;
    // The model takes its values from `param` before the next statement hands `param` over to the
    // scope.
    auto model = std::make_shared<MergeCardModel>(card.Id, card.Level, card.LevelUpCardId, param.Index,
                                                  MergeCardModel::HasSameLevelMergeEffect(card), card.IsRare);
    auto initParam = std::make_shared<MergeCardInitParam>(std::move(param));
    std::shared_ptr<Engine::IObjectResolver> scope = resolver->CreateScope(
        [&](Engine::ContainerBuilder& builder) {
            builder.RegisterInstance(initParam);
            builder.RegisterComponent(view);
            builder.RegisterInstance(model);
            builder.Register<MergeCardPresenter>(Engine::Lifetime::Scoped);
        },
        "MergeCard");
    // The result is dropped on purpose: resolving is what constructs the presenter, and without
    // this call the view and model would stay unconnected.
    scope->Resolve<MergeCardPresenter>();
    // From here the scope's life follows the card's object, so the caller has no scope to dispose.
    Engine::AddTo(scope, view->GetGameObject());
    co_return Created{model, view};
}
