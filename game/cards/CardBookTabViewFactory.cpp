/*
 * Builds a tab in steps: wait for the shared template, copy its view, make a model, and resolve a
 * presenter in a new scope that binds the two. The caller receives only the model, through which
 * it selects the tab and hears its taps. The scope is tied to the tab's object.
 */
#include "game/cards/CardBookTabViewFactory.h"

#include <stdexcept>

#include "engine/di/ContainerBuilder.h"
#include "engine/reactive/AddTo.h"
#include "game/cards/CardBookAssets.h"
#include "game/cards/CardBookTabPresenter.h"
#include "game/cards/CardBookTabView.h"
#include "game/services/AddressableLoadUtil.h"

namespace {

Engine::Task<std::shared_ptr<Engine::GameObject>> LoadCardBookTabTemplate(Engine::CancellationToken ct) {
    Engine::Task<std::shared_ptr<Engine::GameObject>> load =
        AddressableLoadUtil::LoadAsync<Engine::GameObject>(CardBookAssets::CardBookTabKey, ct, false);
    std::shared_ptr<Engine::GameObject> loaded = co_await load;
    co_return loaded;
}

}  // namespace

CardBookTabViewFactory::CardBookTabViewFactory(std::shared_ptr<Engine::IObjectResolver> resolver)
    : _resolver(std::move(resolver)), _template(std::make_shared<TemplateLoad>(LoadCardBookTabTemplate)) {}

Engine::Task<std::shared_ptr<CardBookTabModel>> CardBookTabViewFactory::CreateAsync(CardBookTabInitParam param,
                                                                                    Engine::CancellationToken ct) {
    // Hands over shared pointers instead of using `this`, so a call still waiting for the template
    // does not depend on the factory staying alive.
    return Create(_template, _resolver, std::move(param), std::move(ct));
}

Engine::Task<std::shared_ptr<CardBookTabModel>> CardBookTabViewFactory::Create(
    std::shared_ptr<TemplateLoad> load, std::shared_ptr<Engine::IObjectResolver> resolver, CardBookTabInitParam param,
    Engine::CancellationToken ct) {
    Engine::Task<std::shared_ptr<Engine::GameObject>> wait = load->GetAsync(ct);
    std::shared_ptr<Engine::GameObject> tabTemplate = co_await wait;
    // Checked before anything is instantiated, so a call cancelled during the wait leaves no tab
    // behind.
    ct.ThrowIfCancellationRequested();
    const CardBookTabView* source = tabTemplate ? tabTemplate->GetComponent<CardBookTabView>() : nullptr;
    // Covers both a template that came back null and one without the component.
    if (!source) throw std::runtime_error("CardBookTabViewFactory: the tab template has no CardBookTabView");
    CardBookTabView* view = Engine::GameObject::Instantiate(source);
    auto model = std::make_shared<CardBookTabModel>(param.Index);
    // Must follow the model's creation, which reads the index from the parameter that is moved
    // away here.
    auto initParam = std::make_shared<CardBookTabInitParam>(std::move(param));
    std::shared_ptr<Engine::IObjectResolver> scope = resolver->CreateScope(
        [&](Engine::ContainerBuilder& builder) {
            builder.RegisterInstance(initParam);
            builder.RegisterComponent(view);
            builder.RegisterInstance(model);
            builder.Register<CardBookTabPresenter>(Engine::Lifetime::Scoped);
        },
        "CardBookTab");
    // Nothing else asks for the presenter, and its constructor does the binding; without this line
    // the tab would have no parent, icon or tap callback.
    scope->Resolve<CardBookTabPresenter>();
    Engine::AddTo(scope, view->GetGameObject());
    co_return model;
}
