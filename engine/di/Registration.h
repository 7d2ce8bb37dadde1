#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Object.h"
#include "engine/di/TypeId.h"

namespace Engine {

class Component;
class IDisposable;
class IInjectable;
class IObjectResolver;

// How long a registered type's instances live.
//   Singleton  one per registering scope, made on first resolution (from it or any child), disposed with it.
//   Scoped     one per resolving scope: a child resolving a parent's registration gets, and disposes, its own.
//   Transient  a new one per resolution, disposed (when IDisposable) with the resolving scope.
enum class Lifetime { Singleton, Scoped, Transient };

namespace detail {

enum class RegistrationKind : uint8_t { Type, Instance, Component };

// Entry-point roles by bit; the index of a bit is its slot in Registration::roleCasts.
enum RoleBit : uint8_t { kInitializable = 1, kStartable = 2, kAsyncStartable = 4, kTickable = 8 };
constexpr int kRoleCount = 4;

// Turns a pointer to the implementation into a pointer to one of its bases (static casts, so multiple
// inheritance is adjusted).
using CastFn = void* (*)(void*);

// The lists a scope keeps: scopes open and close for every element of a fight, so they reuse pooled blocks.
template <class T>
using ScopeList = std::vector<T, BlockPoolAllocator<T>>;

struct Service {
    TypeId type;
    CastFn cast;
};

// One registration, as the builder records it and the container keeps it. Plain data with function pointers made
// per implementation type, so a scope costs no virtual objects per registration.
struct Registration {
    TypeId implementation = nullptr;
    RegistrationKind kind = RegistrationKind::Type;
    Lifetime lifetime = Lifetime::Singleton;
    bool selfByDefault = true;  // as itself unless As<...>() is called
    bool constructing = false;
    uint8_t roles = 0;
    ScopeList<Service> services;
    CastFn selfCast = nullptr;
    CastFn roleCasts[kRoleCount] = {};
    std::shared_ptr<void> (*construct)(IObjectResolver&) = nullptr;
    IDisposable* (*asDisposable)(void*) = nullptr;
    IInjectable* (*asInjectable)(void*) = nullptr;
    // A registered instance; for Singleton the instance once made, for Scoped the registering scope's own.
    std::shared_ptr<void> instance;
    // A registered component: the implementation pointer and its life (null object once destroyed).
    void* component = nullptr;
    std::shared_ptr<LifeBlock> life;
};

template <class T, class I>
void* CastTo(void* p) {
    return static_cast<I*>(static_cast<T*>(p));
}

}  // namespace detail
}  // namespace Engine
