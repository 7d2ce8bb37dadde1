/*
 * Builds a cell in steps: wait for the shared template, copy its view, make a model, then open a
 * child scope that joins the two through a presenter. The caller gets only the model and steers
 * the cell through it.
 */
#include "game/cards/CardBookCardViewFactory.h"

#include <stdexcept>

#include "engine/di/ContainerBuilder.h"
#include "engine/reactive/AddTo.h"
#include "game/app/SaveDataService.h"
#include "game/cards/CardBookAssets.h"
#include "game/cards/CardBookCardPresenter.h"
#include "game/cards/CardBookCardView.h"
#include "game/cards/CardDetailModel.h"
#include "game/cards/ICardViewFactory.h"
#include "game/services/AddressableLoadUtil.h"

namespace {

Engine::Task<std::shared_ptr<Engine::GameObject>> LoadCardBookCardTemplate(Engine::CancellationToken ct) {
    Engine::Task<std::shared_ptr<Engine::GameObject>> load =
        AddressableLoadUtil::LoadAsync<Engine::GameObject>(CardBookAssets::CardBookCardKey, ct, false);
    std::shared_ptr<Engine::GameObject> loaded = co_await load;
    co_return loaded;
}

}  // namespace

// The AsyncLazy is shared by all CreateAsync calls, so cells requested together wait for the same
// load.
CardBookCardViewFactory::CardBookCardViewFactory(std::shared_ptr<Engine::IObjectResolver> resolver)
    : _resolver(std::move(resolver)), _template(std::make_shared<TemplateLoad>(LoadCardBookCardTemplate)) {}

Engine::Task<std::shared_ptr<CardBookCardModel>> CardBookCardViewFactory::CreateAsync(CardBookCardInitParam param,
                                                                                      Engine::CancellationToken ct) {
    // The static coroutine receives its own shared pointers, so a factory destroyed during the
    // load leaves it nothing dangling.
    return Create(_template, _resolver, std::move(param), std::move(ct));
}

Engine::Task<std::shared_ptr<CardBookCardModel>> CardBookCardViewFactory::Create(
    std::shared_ptr<TemplateLoad> load, std::shared_ptr<Engine::IObjectResolver> resolver, CardBookCardInitParam param,
    Engine::CancellationToken ct) {
    Engine::Task<std::shared_ptr<Engine::GameObject>> wait = load->GetAsync(ct);
    std::shared_ptr<Engine::GameObject> cellTemplate = co_await wait;
    // Checked before anything is instantiated, so a cancelled request leaves no stray cell behind.
    ct.ThrowIfCancellationRequested();
    const CardBookCardView* source = cellTemplate ? cellTemplate->GetComponent<CardBookCardView>() : nullptr;
    if (!source) throw std::runtime_error("CardBookCardViewFactory: the cell template has no CardBookCardView");
    CardBookCardView* view = Engine::GameObject::Instantiate(source);
    auto model = std::make_shared<CardBookCardModel>(param.Index);
    auto initParam = std::make_shared<CardBookCardInitParam>(std::move(param));
    std::shared_ptr<Engine::IObjectResolver> scope = resolver->CreateScope(
        [&](Engine::ContainerBuilder& builder) {
            builder.RegisterInstance(initParam);
            builder.RegisterComponent(view);
            builder.RegisterInstance(model);
            builder.Register<CardBookCardPresenter>(Engine::Lifetime::Scoped);
        },
        "CardBookCard");
    // Resolved for its constructor, which subscribes the view to the model; without this call the
    // cell would ignore its card ids.
    scope->Resolve<CardBookCardPresenter>();
    Engine::AddTo(scope, view->GetGameObject());
    co_return model;
}
