/*
 * Builds one row in a fixed order: wait for the shared template, instantiate it, make the model,
 * open a child scope holding both, then resolve the presenter that joins them. The caller gets the
 * model and the view as a pair, or two nulls when the template or its view component is absent.
 */
#include "game/battle_menus/LevelUpMenuItemFactory.h"

#include "engine/assets/AssetSystem.h"
#include "engine/core/GameObject.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/reactive/AddTo.h"
#include "game/battle_menus/LevelUpMenuItemInitParam.h"
#include "game/battle_menus/LevelUpMenuItemModel.h"
#include "game/battle_menus/LevelUpMenuItemPresenter.h"
#include "game/battle_menus/LevelUpMenuItemView.h"

Engine::Task<LevelUpMenuItem> LevelUpMenuItemFactory::CreateAsync(const LevelUpMenuItemInitParam& param,
                                                                  Engine::CancellationToken ct) {
    if (!_template) {
        _template = Engine::AssetSystem::Current().LoadAssetAsync<Engine::GameObject>(kTemplateKey);
        ++_templateLoads;
    }
    // The parameter is only a reference and the code below runs on after a wait, so a copy is
    // taken first; the row's scope shares that copy.
    auto params = std::make_shared<LevelUpMenuItemInitParam>(param);
    Engine::Task<std::shared_ptr<Engine::GameObject>> load = _template->ToTask(ct);
    std::shared_ptr<Engine::GameObject> original = co_await load;
    if (!original) co_return LevelUpMenuItem{nullptr, nullptr};
    Engine::GameObject* instance = Engine::GameObject::Instantiate(original.get());
    auto* view = instance ? instance->GetComponent<LevelUpMenuItemView>() : nullptr;
    if (!view) co_return LevelUpMenuItem{nullptr, nullptr};
    auto model = std::make_shared<LevelUpMenuItemModel>(params->Id());
    std::shared_ptr<Engine::IObjectResolver> scope = _resolver->CreateScope(
        [&](Engine::ContainerBuilder& builder) {
            builder.RegisterInstance(params);
            builder.RegisterComponent(view);
            builder.RegisterInstance(model);
            builder.Register<LevelUpMenuItemPresenter>(Engine::Lifetime::Scoped);
        },
        "LevelUpMenuItem");
    // Resolved for its effect alone: the presenter's constructor parents the view, fills it and
    // connects the tap. Without this line the row would stay unattached.
    scope->Resolve<LevelUpMenuItemPresenter>();
    // The row's scope (and with it the presenter, which disposes the model) ends with the row.
    Engine::AddTo(scope, instance);
    co_return LevelUpMenuItem{model, view};
}
