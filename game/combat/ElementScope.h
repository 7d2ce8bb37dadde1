#pragma once

#include <memory>
#include <string>
#include <tuple>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/IObjectResolver.h"
#include "engine/reactive/AddTo.h"

// How every element made at run time (an attack, a hit effect, a damage number, the player) gets its presenter: a
// child scope of the factory's scope holds the init param, the view and the model, makes the presenter, and goes
// (disposing the presenter) when the view's object is destroyed.
struct ElementScope {
    template <class Presenter, class InitParam, class View, class... Models>
    static std::shared_ptr<Presenter> Open(Engine::IObjectResolver& resolver, std::string name,
                                           std::shared_ptr<InitParam> initParam, View* view,
                                           std::shared_ptr<Models>... models) {
        // One reference captured: the configuring function then fits std::function's own storage.
        const auto args = std::forward_as_tuple(initParam, view, models...);
        std::shared_ptr<Engine::IObjectResolver> scope = resolver.CreateScope(
            [&args](Engine::ContainerBuilder& builder) {
                std::apply(
                    [&builder](const std::shared_ptr<InitParam>& param, View* v, const std::shared_ptr<Models>&... m) {
                        builder.RegisterInstance<InitParam>(param);
                        builder.RegisterComponent<View>(v);
                        (builder.RegisterInstance<Models>(m), ...);
                    },
                    args);
                builder.Register<Presenter>(Engine::Lifetime::Scoped);
            },
            std::move(name));
        std::shared_ptr<Presenter> presenter = scope->Resolve<Presenter>();
        Engine::AddTo(scope, view->GetGameObject());
        return presenter;
    }
};
