#pragma once

#include <memory>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/di/IObjectResolver.h"
#include "engine/di/Registration.h"

namespace Engine {

namespace detail {

template <class T>
concept HasDependencies = requires {
    typename T::Dependencies;
};

template <class T, class... Ds>
std::shared_ptr<T> ConstructWith(IObjectResolver& resolver, Deps<Ds...>) {
    static_assert(std::is_constructible_v<T, Injected<Ds>...>,
                  "the constructor must take the class's Dependencies in order, each as std::shared_ptr<D> "
                  "(Ref<D> for a component)");
    // Braces resolve the arguments left to right, so creation (and so disposal) order follows the list.
    std::tuple<Injected<Ds>...> args{resolver.Resolve<Ds>()...};
    return std::apply([](auto&&... a) { return MakePooledShared<T>(std::move(a)...); }, std::move(args));
}

template <class T>
std::shared_ptr<void> Construct(IObjectResolver& resolver) {
    if constexpr (HasDependencies<T>) {
        return ConstructWith<T>(resolver, typename T::Dependencies{});
    } else {
        static_assert(std::is_default_constructible_v<T>,
                      "a registered class needs `using Dependencies = Engine::Deps<...>` or a default constructor");
        return MakePooledShared<T>();
    }
}

template <class T, class I>
I* PointerAs(void* p) {
    if constexpr (std::is_base_of_v<I, T>)
        return static_cast<T*>(p);
    else
        return nullptr;
}

template <class I>
constexpr int RoleIndex() {
    if constexpr (std::is_same_v<I, IInitializable>) return 0;
    if constexpr (std::is_same_v<I, IStartable>) return 1;
    if constexpr (std::is_same_v<I, IAsyncStartable>) return 2;
    if constexpr (std::is_same_v<I, ITickable>) return 3;
    return -1;
}

}  // namespace detail

// Chains the ways a registration is exposed. Use it within the registering statement only.
template <class T>
class RegistrationBuilder {
public:
    // Resolvable as each of these (bases of T), and no longer as T itself unless AsSelf is called too. Exposing
    // an entry-point role (IInitializable, IStartable, IAsyncStartable, ITickable) makes the scope create the
    // object when it is built and call that role.
    template <class... Is>
    RegistrationBuilder& As() {
        (Add<Is>(), ...);
        Get().selfByDefault = false;
        return *this;
    }
    RegistrationBuilder& AsSelf() {
        Add<T>();
        return *this;
    }

private:
    friend class ContainerBuilder;
    RegistrationBuilder(detail::ScopeList<detail::Registration>* list, size_t index) : _list(list), _index(index) {}
    detail::Registration& Get() { return (*_list)[_index]; }

    template <class I>
    void Add() {
        static_assert(std::is_convertible_v<T*, I*>, "As<I>(): the registered type must derive from I");
        detail::Registration& r = Get();
        for (const detail::Service& s : r.services)
            if (s.type == TypeIdOf<I>()) return;
        r.services.push_back({TypeIdOf<I>(), &detail::CastTo<T, I>});
        constexpr int role = detail::RoleIndex<I>();
        if constexpr (role >= 0) {
            r.roles |= static_cast<uint8_t>(1u << role);
            r.roleCasts[role] = &detail::CastTo<T, I>;
        }
    }

    detail::ScopeList<detail::Registration>* _list;
    size_t _index;
};

// The registrations of one scope, in order. A scope component fills it in Configure; IObjectResolver::CreateScope
// passes one to its callback. A later registration of the same type hides an earlier one for resolution.
class ContainerBuilder {
public:
    // A class the container constructs (Deps.h) with the given lifetime, resolvable as itself unless As<...>().
    template <class T>
    RegistrationBuilder<T> Register(Lifetime lifetime) {
        static_assert(std::is_class_v<T> && !std::is_abstract_v<T>, "Register<T>: T must be a concrete class");
        static_assert(!std::is_base_of_v<Component, T>,
                      "a component is added to a game object and registered with RegisterComponent");
        detail::Registration& r = Add<T>(detail::RegistrationKind::Type);
        r.lifetime = lifetime;
        r.construct = &detail::Construct<T>;
        r.asDisposable = &detail::PointerAs<T, IDisposable>;
        r.asInjectable = &detail::PointerAs<T, IInjectable>;
        return {&_registrations, _registrations.size() - 1};
    }

    // An object made elsewhere, shared as it is. The scope does not dispose it: its maker does.
    template <class T>
    RegistrationBuilder<T> RegisterInstance(std::shared_ptr<T> instance) {
        detail::Registration& r = Add<T>(detail::RegistrationKind::Instance);
        r.instance = std::move(instance);
        return {&_registrations, _registrations.size() - 1};
    }

    // A component of a game object, resolved as Ref<T>. The scope injects it (IInjectable) when it is built and
    // never disposes it; its object owns it. A none component fails the build.
    template <class T>
    RegistrationBuilder<T> RegisterComponent(T* component) {
        static_assert(std::is_base_of_v<Component, T>, "RegisterComponent takes a component");
        detail::Registration& r = Add<T>(detail::RegistrationKind::Component);
        if (component) {
            r.component = component;
            r.life = component->LifeHandle();
        }
        return {&_registrations, _registrations.size() - 1};
    }

    // A singleton exposed under every entry-point role T implements, and not as itself (add .AsSelf() for that).
    template <class T>
    RegistrationBuilder<T> RegisterEntryPoint() {
        static_assert(std::is_base_of_v<IInitializable, T> || std::is_base_of_v<IStartable, T> ||
                          std::is_base_of_v<IAsyncStartable, T> || std::is_base_of_v<ITickable, T>,
                      "RegisterEntryPoint<T>: T implements no entry-point role");
        RegistrationBuilder<T> b = Register<T>(Lifetime::Singleton);
        if constexpr (std::is_base_of_v<IInitializable, T>) b.template As<IInitializable>();
        if constexpr (std::is_base_of_v<IStartable, T>) b.template As<IStartable>();
        if constexpr (std::is_base_of_v<IAsyncStartable, T>) b.template As<IAsyncStartable>();
        if constexpr (std::is_base_of_v<ITickable, T>) b.template As<ITickable>();
        return b;
    }

    size_t Count() const { return _registrations.size(); }

private:
    friend class Container;

    template <class T>
    detail::Registration& Add(detail::RegistrationKind kind) {
        detail::Registration& r = _registrations.emplace_back();
        r.implementation = TypeIdOf<T>();
        r.kind = kind;
        r.selfCast = &detail::CastTo<T, T>;
        return r;
    }

    detail::ScopeList<detail::Registration> _registrations;
};

}  // namespace Engine
