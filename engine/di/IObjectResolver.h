#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/di/TypeId.h"
#include "engine/reactive/Disposable.h"

namespace Engine {

class ContainerBuilder;

// A built scope's view for those who take things from it. Resolution looks in this scope, then in its parents.
// Everything runs on the main thread.
class IObjectResolver : public IDisposable {
public:
    // The registered T (Deps.h: std::shared_ptr<T>, or Ref<T> for a component). Throws ResolutionException
    // (already logged) when T is not registered here or in a parent, on a cycle, on a wrong lifetime use, or when
    // this scope is disposed. Resolve<IObjectResolver>() gives this scope itself, so factories can take it.
    template <class T>
    Injected<T> Resolve() {
        return Get<T>(true);
    }
    // The same, but none when T is not registered; every other failure still throws.
    template <class T>
    Injected<T> TryResolve() {
        return Get<T>(false);
    }

    // A child scope of this one from `configure`'s registrations, built at once (its entry points started).
    // Run-time elements open one each and bind it to their object with AddTo(scope, object); disposing this
    // scope disposes the child first.
    std::shared_ptr<IObjectResolver> CreateScope(const std::function<void(ContainerBuilder&)>& configure,
                                                 std::string name = {}) {
        return CreateChildScope(configure, std::move(name));
    }

    virtual bool IsDisposed() const = 0;
    // For messages: the scope component's type and object, or the name given to CreateScope.
    virtual const std::string& ScopeName() const = 0;

protected:
    // The object registered under `type`, pointing at its `type` part; empty when absent and not required.
    virtual std::shared_ptr<void> ResolveShared(TypeId type, bool required) = 0;
    // The live component registered under `type`, pointing at its `type` part; null when absent and not required,
    // or when the component has been destroyed.
    virtual void* ResolveComponent(TypeId type, bool required) = 0;
    virtual std::shared_ptr<IObjectResolver> CreateChildScope(const std::function<void(ContainerBuilder&)>& configure,
                                                              std::string name) = 0;

private:
    template <class T>
    Injected<T> Get(bool required) {
        using Traits = detail::InjectedAs<T>;
        using U = typename Traits::Target;
        if constexpr (Traits::kComponent)
            return Ref<U>(static_cast<U*>(ResolveComponent(TypeIdOf<U>(), required)));
        else
            return std::static_pointer_cast<U>(ResolveShared(TypeIdOf<U>(), required));
    }
};

}  // namespace Engine
