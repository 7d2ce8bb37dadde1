/*
 * Turns a request for a card face into an instantiated view, a model and a presenter, and hands
 * back only the model. CreateAsync picks the template load that requests share and passes it to
 * the static coroutine Create. Create waits for the template, instantiates its view and resolves
 * the presenter in a new scope, whose life it ties to the view's object.
 */
#include "game/cards/CardViewFactory.h"

#include <stdexcept>

#include "engine/assets/AssetSystem.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/reactive/AddTo.h"
#include "game/cards/CardView.h"
#include "game/cards/CardViewPresenter.h"
#include "game/cards/CardsAssets.h"
#include "game/services/AddressableLoadUtil.h"

namespace {

Engine::Task<std::shared_ptr<Engine::GameObject>> LoadCardViewTemplate(Engine::CancellationToken ct) {
    Engine::Task<std::shared_ptr<Engine::GameObject>> load =
        AddressableLoadUtil::LoadAsync<Engine::GameObject>(CardsAssets::CardViewKey, ct, false);
    std::shared_ptr<Engine::GameObject> loaded = co_await load;
    co_return loaded;
}

}  // namespace

CardViewFactory::CardViewFactory(std::shared_ptr<Engine::IObjectResolver> resolver) : _resolver(std::move(resolver)) {
    _templateCache.reserve(10);
    // Warms the template so that the first faces of a screen come at once; the asset system keeps it loaded.
    for (int i = 0; i < 9; ++i)
        Engine::AssetSystem::Current().LoadAssetAsync<Engine::GameObject>(CardsAssets::CardViewKey);
}

Engine::Task<std::shared_ptr<CardViewModel>> CardViewFactory::CreateAsync(CardViewInitParam param,
                                                                          Engine::CancellationToken ct) {
    // The first request gets a null pointer from operator[], which the next line replaces with a
    // lazy load; later requests find that load and await it too.
    std::shared_ptr<TemplateLoad>& load = _templateCache[CardsAssets::CardViewKey];
    if (!load) load = std::make_shared<TemplateLoad>(LoadCardViewTemplate);
    // Create is static and takes its arguments by value, so the suspended coroutine holds the load
    // and the resolver itself and never reaches back into the factory.
    return Create(load, _resolver, std::move(param), std::move(ct));
}

Engine::Task<std::shared_ptr<CardViewModel>> CardViewFactory::Create(std::shared_ptr<TemplateLoad> load,
                                                                     std::shared_ptr<Engine::IObjectResolver> resolver,
                                                                     CardViewInitParam param,
                                                                     Engine::CancellationToken ct) {
    if (!param.CardDataValue) throw std::invalid_argument("CardViewFactory: a card face needs a card");
    Engine::Task<std::shared_ptr<Engine::GameObject>> wait = load->GetAsync(ct);
    std::shared_ptr<Engine::GameObject> cardTemplate = co_await wait;
    // A cancel that came during the wait stops here, before an object is instantiated.
    ct.ThrowIfCancellationRequested();
    const CardView* source = cardTemplate ? cardTemplate->GetComponent<CardView>() : nullptr;
    if (!source) throw std::runtime_error("CardViewFactory: the card template has no CardView");
    CardView* view = Engine::GameObject::Instantiate(source);
    // The card id and the index must be read before the next line moves param away.
    auto model = std::make_shared<CardViewModel>(param.CardDataValue->Id, param.Index);
    auto initParam = std::make_shared<CardViewInitParam>(std::move(param));
    std::shared_ptr<Engine::IObjectResolver> scope = resolver->CreateScope(
        [&](Engine::ContainerBuilder& builder) {
            builder.RegisterInstance(initParam);
            builder.RegisterComponent(view);
            builder.RegisterInstance(model);
            builder.Register<CardViewPresenter>(Engine::Lifetime::Scoped);
        },
        "CardView");
    // Resolved for the work of its constructor, which fills and binds the view; the result is not
    // needed here.
    scope->Resolve<CardViewPresenter>();
    Engine::AddTo(scope, view->GetGameObject());
    co_return model;
}
