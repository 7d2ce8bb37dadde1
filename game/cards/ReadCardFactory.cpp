/*
 * Makes deck list cards from a template loaded through the addressables. Each creation waits for
 * the template, clones its view, builds a model from the card data and opens a child scope in
 * which the presenter joins the two. The caller gets the model and the view; the scope is tied to
 * the clone's game object.
 */
#include "game/cards/ReadCardFactory.h"

#include <stdexcept>

#include "engine/di/ContainerBuilder.h"
#include "engine/reactive/AddTo.h"
#include "game/cards/CardListAssets.h"
#include "game/cards/ICardViewFactory.h"
#include "game/cards/ReadCardInitParam.h"
#include "game/cards/ReadCardModel.h"
#include "game/cards/ReadCardPresenter.h"
#include "game/cards/ReadCardView.h"
#include "game/services/AddressableLoadUtil.h"

namespace {

Engine::Task<std::shared_ptr<Engine::GameObject>> LoadReadCardTemplate(Engine::CancellationToken ct) {
    Engine::Task<std::shared_ptr<Engine::GameObject>> load =
        AddressableLoadUtil::LoadAsync<Engine::GameObject>(CardListAssets::ReadCardKey, ct, false);
    std::shared_ptr<Engine::GameObject> loaded = co_await load;
    co_return loaded;
}

}  // namespace

ReadCardFactory::ReadCardFactory(std::shared_ptr<Engine::IObjectResolver> resolver)
    : _resolver(std::move(resolver)), _template(std::make_shared<TemplateLoad>(LoadReadCardTemplate)) {}

// The load and the resolver are handed over as shared pointers, so a creation still waiting keeps
// both alive even if the factory goes away.
Engine::Task<IReadCardFactory::Created> ReadCardFactory::CreateAsync(ReadCardInitParam param,
                                                                     Engine::CancellationToken ct) {
    return Create(_template, _resolver, std::move(param), std::move(ct));
}

Engine::Task<IReadCardFactory::Created> ReadCardFactory::Create(std::shared_ptr<TemplateLoad> load,
                                                                std::shared_ptr<Engine::IObjectResolver> resolver,
                                                                ReadCardInitParam param, Engine::CancellationToken ct) {
    if (!param.Card) throw std::invalid_argument("ReadCardFactory: a read card needs a card");
    Engine::Task<std::shared_ptr<Engine::GameObject>> wait = load->GetAsync(ct);
    std::shared_ptr<Engine::GameObject> cardTemplate = co_await wait;
    // Checked before anything is cloned, so a request cancelled during the wait leaves no stray
    // card in the scene.
    ct.ThrowIfCancellationRequested();
    const ReadCardView* source = cardTemplate ? cardTemplate->GetComponent<ReadCardView>() : nullptr;
    if (!source) throw std::runtime_error("ReadCardFactory: the read card template has no ReadCardView");
    ReadCardView* view = Engine::GameObject::Instantiate(source);
    // The model must be made before the next line, which moves param and leaves its Card empty.
    // Parent and scale are not applied here; they travel on in the init param.
    auto model = std::make_shared<ReadCardModel>(param.Card->Id, param.Card->Level, param.Index, param.Card->IsRare);
    auto initParam = std::make_shared<ReadCardInitParam>(std::move(param));
    std::shared_ptr<Engine::IObjectResolver> scope = resolver->CreateScope(
        [&](Engine::ContainerBuilder& builder) {
            builder.RegisterInstance(initParam);
            builder.RegisterComponent(view);
            builder.RegisterInstance(model);
            builder.Register<ReadCardPresenter>(Engine::Lifetime::Scoped);
        },
        "ReadCard");
    // Registering only describes the presenter; resolving it makes it. The result is not kept
    // here, as the scope holds its scoped instances.
    scope->Resolve<ReadCardPresenter>();
    Engine::AddTo(scope, view->GetGameObject());
    co_return Created{model, view};
}
