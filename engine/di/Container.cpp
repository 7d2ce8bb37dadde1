/*
 * Runs one scope of a dependency-injection tree: it takes a builder's registrations, makes their
 * objects and releases them on disposal. Create links the scope to its parent, then Build indexes
 * the registrations, injects components, makes entry points and starts them. A resolve looks a
 * type up from this scope towards the root, and Obtain picks by lifetime which scope makes and
 * caches the object. A construction stack shared by the scopes drives the cycle and lifetime
 * checks. Dispose ends the children first, then the scope's own objects in reverse order of
 * creation.
 */
#include "engine/di/Container.h"

#include <algorithm>
#include <exception>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/di/ResolutionException.h"

namespace Engine {

namespace {

using detail::Registration;
using detail::RegistrationKind;

// The registrations whose objects are being made right now, innermost last: for cycle checks, lifetime checks
// and the path shown in messages. One stack for all scopes, since a child's resolution can construct in a parent.
std::vector<const Registration*>& ConstructionStack() {
    static std::vector<const Registration*> stack;
    return stack;
}

// Marks a registration as under construction while the guard lives. The destructor also runs when
// a constructor throws, so a failed resolution doesn't look like a cycle the next time.
class ConstructionGuard {
public:
    explicit ConstructionGuard(Registration& r) : _r(r) {
        _r.constructing = true;
        ConstructionStack().push_back(&_r);
    }
    ~ConstructionGuard() {
        ConstructionStack().pop_back();
        _r.constructing = false;
    }
    ConstructionGuard(const ConstructionGuard&) = delete;
    ConstructionGuard& operator=(const ConstructionGuard&) = delete;

private:
    Registration& _r;
};

std::string Quoted(TypeId type) {
    return "'" + TypeName(type) + "'";
}

// " (needed by 'B'; path 'A' -> 'B' -> 'C')" for a failure to get `type` while the stack is being built.
std::string PathSuffix(TypeId type) {
    const auto& stack = ConstructionStack();
    if (stack.empty()) return {};
    std::string path;
    for (const Registration* r : stack) path += Quoted(r->implementation) + " -> ";
    path += Quoted(type);
    return " (needed by " + Quoted(stack.back()->implementation) + "; path " + path + ")";
}

bool ComponentAlive(const std::shared_ptr<LifeBlock>& life) {
    return life && life->object;
}

Task<void> RunStartAsync([[maybe_unused]] std::shared_ptr<void> keepAlive, IAsyncStartable* target,
                         CancellationToken token) {
    // keepAlive holds the entry point until its task ends, even after its scope has let it go.
    Task<void> task = target->StartAsync(token);
    co_await task;
}

}  // namespace

// Index 0 is IInitializable, 1 IStartable, 2 IAsyncStartable and 3 ITickable. The cast returns a
// pointer to that interface as void*, so the caller's static_cast must name the matching type.
void* Container::EntryPoint::Role(int index) const {
    const detail::CastFn cast = registration->roleCasts[index];
    return cast ? cast(raw) : nullptr;
}

Container::Container(std::shared_ptr<Container> parent, std::string name)
    : _name(std::move(name)), _parent(std::move(parent)) {}

Container::~Container() {
    Dispose();
}

// Logs before throwing, which is why the handlers for ResolutionException below stay silent.
void Container::Fail(const std::string& message) const {
    Log::Error(message);
    throw ResolutionException(message);
}

std::shared_ptr<Container> Container::Create(ContainerBuilder builder, std::shared_ptr<Container> parent,
                                             std::string name) {
    if (parent && parent->_disposed) {
        const std::string message =
            "Scope '" + name + "' cannot be built: its parent '" + parent->_name + "' is disposed";
        Log::Error(message);
        throw ResolutionException(message);
    }
    std::shared_ptr<Container> container(new Container(std::move(parent), std::move(name)),
                                         std::default_delete<Container>(), BlockPoolAllocator<Container>());
    container->_registrations = std::move(builder._registrations);
    // The parent knows the child before Build runs, so disposing the parent meanwhile reaches the
    // child too.
    if (container->_parent) container->_parent->_children.push_back({container.get(), container});
    try {
        container->Build();
    } catch (...) {
        // Disposes what Build had already made and takes the child off its parent's list before
        // the error goes on.
        container->Dispose();
        throw;
    }
    return container;
}

// Builds the sorted table that FindOwn searches, with one entry per service type. The registration
// checks sit here so that a bad one fails the scope before Build has made or injected anything.
void Container::Index() {
    _index.reserve(_registrations.size());
    for (size_t i = 0; i < _registrations.size(); ++i) {
        Registration& r = _registrations[i];
        if (r.selfByDefault && r.services.empty()) r.services.push_back({r.implementation, r.selfCast});
        if (r.kind == RegistrationKind::Instance && !r.instance)
            Fail("RegisterInstance of " + Quoted(r.implementation) + " in scope '" + _name + "': the instance is null");
        if (r.kind == RegistrationKind::Component && !ComponentAlive(r.life))
            Fail("RegisterComponent of " + Quoted(r.implementation) + " in scope '" + _name +
                 "': the component is none (never set, or destroyed)");
        if (r.kind == RegistrationKind::Type && r.lifetime == Lifetime::Transient && r.roles)
            Fail("Lifetime mismatch: " + Quoted(r.implementation) + " in scope '" + _name +
                 "' is Transient but registered as an entry point, which is made once per scope; register it as "
                 "Singleton or Scoped");
        for (size_t s = 0; s < r.services.size(); ++s)
            _index.push_back({r.services[s].type, static_cast<uint32_t>(i), static_cast<uint32_t>(s)});
    }
    // By type, then in registration order (what a stable sort gives, without its buffer).
    std::sort(_index.begin(), _index.end(), [](const IndexEntry& a, const IndexEntry& b) {
        // std::less gives a total order over unrelated pointers, which plain < doesn't promise.
        // FindOwn must search by the same order.
        if (a.type != b.type) return std::less<const void*>()(a.type, b.type);
        return a.registration != b.registration ? a.registration < b.registration : a.service < b.service;
    });
    // The last registration of a type wins.
    size_t w = 0;
    // Keeps the last entry of each run of equal types: with T registered at positions 0 and 2, (T,
    // 0) and (T, 2) shrink to (T, 2). w never passes i, so this works in place.
    for (size_t i = 0; i < _index.size(); ++i) {
        if (i + 1 < _index.size() && _index[i + 1].type == _index[i].type) continue;
        _index[w++] = _index[i];
    }
    _index.resize(w);
}

// Works in passes: every component is injected and every entry point made before the first
// Initialize, and every Initialize is done before the first Start. An exception from injection,
// construction or Initialize leaves Build and makes Create dispose the scope; a standard exception
// from Start is logged and the next entry point still runs.
void Container::Build() {
    Index();
    for (Registration& r : _registrations) {
        if (r.kind == RegistrationKind::Component) {
            InjectComponent(r);
            if (r.roles) _entryPoints.push_back({&r, nullptr, r.component, r.life});
        } else if (r.roles) {
            // Only entry points are made up front; other Type registrations wait until something
            // resolves them.
            std::shared_ptr<void> object = Obtain(r, *this);
            void* raw = object.get();
            _entryPoints.push_back({&r, std::move(object), raw, nullptr});
        }
    }
    // Index loops: a call may dispose this scope, which clears the list.
    for (size_t i = 0; i < _entryPoints.size(); ++i) {
        // The copy shares ownership of the object, so a call that clears the list can't destroy
        // its own target. A component isn't owned here, hence the check that it is still alive.
        EntryPoint e = _entryPoints[i];
        if (e.life && !ComponentAlive(e.life)) continue;
        if (auto* p = static_cast<IInitializable*>(e.Role(0))) p->Initialize();
    }
    _built = true;
    for (size_t i = 0; i < _entryPoints.size(); ++i) {
        EntryPoint e = _entryPoints[i];
        if (e.life && !ComponentAlive(e.life)) continue;
        auto* p = static_cast<IStartable*>(e.Role(1));
        if (!p) continue;
        try {
            p->Start();
        } catch (const ResolutionException&) {
            // logged where it arose
        } catch (const std::exception& ex) {
            Log::Exception(ex);
        }
    }
    for (size_t i = 0; i < _entryPoints.size(); ++i) {
        EntryPoint e = _entryPoints[i];
        if (e.life && !ComponentAlive(e.life)) continue;
        auto* p = static_cast<IAsyncStartable*>(e.Role(2));
        if (!p) continue;
        // Made only when something starts asynchronously; Dispose cancels it.
        if (!_cancellation) _cancellation.emplace();
        RunStartAsync(e.object, p, _cancellation->Token()).Forget();
    }
    for (const EntryPoint& e : _entryPoints)
        if (e.Role(3)) _tickables.push_back(e);
    if (!_tickables.empty() && !_disposed) {
        // Remembered so that Dispose removes the hook only while this same runtime is current. The
        // hook holds a weak reference and so doesn't keep the scope alive.
        _runtime = &Runtime::Current();
        std::weak_ptr<Container> weak = weak_from_this();
        _tickHook = _runtime->AddHook(FramePhase::FrameUpdate, [weak] {
            if (std::shared_ptr<Container> self = weak.lock()) self->TickAll();
        });
    }
}

void Container::TickAll() {
    for (size_t i = 0; i < _tickables.size(); ++i) {
        EntryPoint e = _tickables[i];  // a copy: a Tick may dispose the scope
        if (e.life && !ComponentAlive(e.life)) continue;
        // A standard exception from one Tick doesn't stop the others in this frame, and the
        // failing object is ticked again in the next.
        try {
            static_cast<ITickable*>(e.Role(3))->Tick();
        } catch (const ResolutionException&) {
        } catch (const std::exception& ex) {
            Log::Exception(ex);
        }
    }
}

bool Container::FindOwn(TypeId type, Found& out) {
    auto it = std::lower_bound(_index.begin(), _index.end(), type,
                               [](const IndexEntry& e, TypeId t) { return std::less<const void*>()(e.type, t); });
    if (it == _index.end() || it->type != type) return false;
    Registration& r = _registrations[it->registration];
    out = {&r, this, &r.services[it->service]};
    return true;
}

// The nearest scope wins, so a child's registration hides its parent's for the same type. The
// owner is returned as well because Obtain needs it for caching.
Container::Found Container::Find(TypeId type) {
    Found found;
    for (Container* c = this; c; c = c->_parent.get())
        if (c->FindOwn(type, found)) return found;
    return {};
}

void Container::CheckUsable(TypeId type) const {
    if (_disposed) Fail("Cannot resolve " + Quoted(type) + ": scope '" + _name + "' is disposed");
}

std::shared_ptr<void> Container::ResolveShared(TypeId type, bool required) {
    CheckUsable(type);
    // Answered with this scope before any lookup, so a registration of IObjectResolver has no
    // effect here.
    if (type == TypeIdOf<IObjectResolver>()) return std::static_pointer_cast<IObjectResolver>(shared_from_this());
    const std::shared_ptr<Container> keep = shared_from_this();  // a constructor may drop this scope's last owner
    const Found found = Find(type);
    if (!found.registration) {
        if (!required) return nullptr;
        Fail("No registration for " + Quoted(type) + " in scope '" + _name + "' or its parents" + PathSuffix(type));
    }
    if (found.registration->kind == RegistrationKind::Component)
        Fail(Quoted(type) + " is registered as a component in scope '" + found.owner->_name +
             "'; a component belongs to its game object, so take it as Ref<" + TypeName(type) +
             ">, not std::shared_ptr" + PathSuffix(type));
    std::shared_ptr<void> object = Obtain(*found.registration, *found.owner);
    // The requested interface may lie at another address than the object itself, as with multiple
    // inheritance. The returned pointer holds that address but shares ownership of the whole
    // object.
    void* p = found.service->cast(object.get());
    return std::shared_ptr<void>(std::move(object), p);
}

void* Container::ResolveComponent(TypeId type, bool required) {
    CheckUsable(type);
    const Found found = Find(type);
    if (!found.registration) {
        if (!required) return nullptr;
        Fail("No registration for " + Quoted(type) + " in scope '" + _name + "' or its parents" + PathSuffix(type));
    }
    Registration& r = *found.registration;
    if (r.kind != RegistrationKind::Component)
        Fail(Quoted(type) + " is not a component registration in scope '" + found.owner->_name +
             "'; take it as std::shared_ptr<" + TypeName(type) + ">, not Ref" + PathSuffix(type));
    // A component destroyed since registration gives null even when required is true.
    if (!ComponentAlive(r.life)) return nullptr;
    return found.service->cast(r.component);
}

// Here this is the scope that was asked and owner the one holding the registration. A singleton is
// made by the owner, so its dependencies are looked up from there and not from the asking child. A
// scoped object is made once per asking scope, a transient on each call.
std::shared_ptr<void> Container::Obtain(Registration& r, Container& owner) {
    switch (r.kind) {
        case RegistrationKind::Instance:
            return r.instance;
        case RegistrationKind::Component:
            return nullptr;  // never asked: components are reached through ResolveComponent
        case RegistrationKind::Type:
            break;
    }
    switch (r.lifetime) {
        case Lifetime::Singleton:
            if (!r.instance) r.instance = owner.CreateObject(r);
            return r.instance;
        case Lifetime::Scoped: {
            // A singleton (directly or through transients) must not hold a scoped object: it would keep the one of
            // the scope that first made it for every scope.
            const auto& stack = ConstructionStack();
            // Runs before the caches are read, so a mismatch fails even if the scoped object
            // already exists. When singleton A needs transient B and B needs scoped C, the stack
            // is A, B: B is passed over and A triggers the failure. A component or scoped object
            // ends the walk.
            for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
                const Registration* f = *it;
                if (f->kind != RegistrationKind::Type || f->lifetime == Lifetime::Scoped) break;
                if (f->lifetime == Lifetime::Singleton)
                    Fail("Lifetime mismatch: singleton " + Quoted(f->implementation) + " depends on scoped " +
                         Quoted(r.implementation) + " (scope '" + _name +
                         "'); the singleton would keep one scope's object for all scopes" +
                         PathSuffix(r.implementation));
            }
            // The owner keeps its scoped object in the registration itself; a descendant keeps its
            // own in _scoped, keyed by the registration's address.
            if (&owner == this) {
                if (!r.instance) r.instance = CreateObject(r);
                return r.instance;
            }
            for (const auto& [registration, object] : _scoped)
                if (registration == &r) return object;
            std::shared_ptr<void> object = CreateObject(r);
            _scoped.emplace_back(&r, object);
            return object;
        }
        case Lifetime::Transient:
            return CreateObject(r);
    }
    return nullptr;
}

std::shared_ptr<void> Container::CreateObject(Registration& r) {
    if (r.constructing) {
        const auto& stack = ConstructionStack();
        std::string path;
        bool inCycle = false;
        for (const Registration* f : stack) {
            // Leaves out what led up to the cycle: with A, B, C under construction and C asking
            // for B, the message shows B, C, B.
            inCycle = inCycle || f == &r;
            if (inCycle) path += Quoted(f->implementation) + " -> ";
        }
        Fail("Dependency cycle: " + path + Quoted(r.implementation) + " (scope '" + _name + "')");
    }
    std::shared_ptr<void> object;
    {
        // The guard covers Inject too, so a cycle that closes there is also caught. Callers cache
        // the object only after this method returns, so a throw leaves nothing cached.
        ConstructionGuard guard(r);
        object = r.construct(*this);
        if (IInjectable* injectable = r.asInjectable(object.get())) injectable->Inject(*this);
    }
    IDisposable* disposable = r.asDisposable(object.get());
    // Transients that need no disposal are not kept: nothing here would release them sooner.
    if (r.lifetime != Lifetime::Transient || disposable) _created.push_back({object, disposable});
    return object;
}

void Container::InjectComponent(Registration& r) {
    if (!ComponentAlive(r.life)) return;
    auto* injectable = dynamic_cast<IInjectable*>(r.life->object);
    if (!injectable) return;
    // Puts the component on the stack, so failure messages name it and the scoped check in Obtain
    // stops at it.
    ConstructionGuard guard(r);
    injectable->Inject(*this);
}

std::shared_ptr<IObjectResolver> Container::CreateChildScope(const std::function<void(ContainerBuilder&)>& configure,
                                                             std::string name) {
    if (_disposed) Fail("Cannot open a child scope: scope '" + _name + "' is disposed");
    ContainerBuilder builder;
    // Runs at once, before the child exists; without it the child has no registrations and
    // resolves through its parents.
    if (configure) configure(builder);
    return Create(std::move(builder), shared_from_this(), name.empty() ? _name + "/child" : std::move(name));
}

// Compares raw pointers because a child being destroyed can no longer be locked. Finds nothing
// while the parent itself is disposing, since that has emptied the list.
void Container::RemoveChild(Container* child) {
    for (size_t i = _children.size(); i-- > 0;) {
        if (_children[i].raw == child) {
            _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void Container::Dispose() {
    if (_disposed) return;
    // Set first, so a nested call returns at once and resolving from this scope fails from here
    // on.
    _disposed = true;

    // Moved to a local because each child's Dispose calls RemoveChild on this scope, which would
    // otherwise change the list during the walk.
    detail::ScopeList<Child> children = std::move(_children);
    _children.clear();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (std::shared_ptr<Container> child = it->weak.lock()) child->Dispose();

    if (_cancellation) _cancellation->Cancel();
    if (_tickHook && Runtime::TryCurrent() == _runtime) _runtime->RemoveHook(_tickHook);
    _tickHook = 0;
    _tickables.clear();
    _entryPoints.clear();

    detail::ScopeList<Created> created = std::move(_created);
    _created.clear();
    // Failures are logged one by one, so the remaining objects still get their Dispose. All
    // objects are still referenced by created during this loop.
    for (auto it = created.rbegin(); it != created.rend(); ++it) {
        if (!it->disposable) continue;
        try {
            it->disposable->Dispose();
        } catch (const ResolutionException&) {
        } catch (const std::exception& ex) {
            Log::Exception(ex);
        }
    }
    // Release in reverse order of creation too: the caches go first so that `created` holds the last reference.
    _scoped.clear();
    for (Registration& r : _registrations) {
        r.instance.reset();
        r.life.reset();
    }
    while (!created.empty()) created.pop_back();

    // Comes last because letting go may destroy the parent, and the keys in _scoped pointed at
    // registrations of ancestor scopes.
    if (_parent) {
        _parent->RemoveChild(this);
        _parent.reset();
    }
}

}  // namespace Engine
