#pragma once

#include <memory>

#include "engine/core/Ref.h"

namespace Engine {

// Constructor injection. A class lists what its constructor takes, in order, and the constructor takes each as
// its injected form:
//
//     class BattleEntryPoint {
//     public:
//         using Dependencies = Engine::Deps<BattlePhaseModel, Engine::Ref<IMainCanvas>, Engine::IObjectResolver>;
//         BattleEntryPoint(std::shared_ptr<BattlePhaseModel> phase, Engine::Ref<IMainCanvas> canvas,
//                          std::shared_ptr<Engine::IObjectResolver> resolver);
//     };
//
// `T` is injected as std::shared_ptr<T> (container objects and registered instances); `Ref<T>` as Ref<T>, for
// components, which belong to their game objects and are never shared-owned. A class without `Dependencies` is
// default-constructed. The alias is not called `Inject` because that name is the field-injection hook
// (IInjectable::Inject), which a class may have as well.
template <class... Ts>
struct Deps {};

namespace detail {
template <class T>
struct InjectedAs {
    using Type = std::shared_ptr<T>;
    using Target = T;
    static constexpr bool kComponent = false;
};
template <class T>
struct InjectedAs<Ref<T>> {
    using Type = Ref<T>;
    using Target = T;
    static constexpr bool kComponent = true;
};
}  // namespace detail

// What Resolve<T>() returns and what a constructor receives for a `Deps` entry T.
template <class T>
using Injected = typename detail::InjectedAs<T>::Type;

}  // namespace Engine
