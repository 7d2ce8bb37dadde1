#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "engine/core/Runtime.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/IObjectResolver.h"

namespace Engine {

// A built scope: its registrations, what it created, its entry points and its child scopes. Made by a
// LifetimeScope component or by IObjectResolver::CreateScope; Create is for code that needs a scope of its own.
//
// Building, in registration order: each registered component is injected and each registration exposed under an
// entry-point role is created; then every Initialize, then (the scope now built) every Start and StartAsync.
// A failure while building disposes what was made and rethrows.
//
// Disposal: child scopes first (newest first), then the StartAsync token is cancelled, ticking stops, and what
// this scope created is disposed and released in reverse order of creation. Registered instances and components
// are not disposed. A disposed scope refuses every resolution. Dropping the last reference disposes it too.
class Container final : public IObjectResolver, public std::enable_shared_from_this<Container> {
public:
    VESSIN_BLOCK_POOLED

    static std::shared_ptr<Container> Create(ContainerBuilder builder, std::shared_ptr<Container> parent = nullptr,
                                             std::string name = "scope");
    ~Container() override;
    Container(const Container&) = delete;
    Container& operator=(const Container&) = delete;

    void Dispose() override;
    bool IsDisposed() const override { return _disposed; }
    const std::string& ScopeName() const override { return _name; }
    size_t ChildCount() const { return _children.size(); }

protected:
    std::shared_ptr<void> ResolveShared(TypeId type, bool required) override;
    void* ResolveComponent(TypeId type, bool required) override;
    std::shared_ptr<IObjectResolver> CreateChildScope(const std::function<void(ContainerBuilder&)>& configure,
                                                      std::string name) override;

private:
    struct Found {
        detail::Registration* registration = nullptr;
        Container* owner = nullptr;
        const detail::Service* service = nullptr;
    };
    struct IndexEntry {
        TypeId type;
        uint32_t registration;
        uint32_t service;
    };
    struct Created {
        std::shared_ptr<void> object;
        IDisposable* disposable;
    };
    struct EntryPoint {
        detail::Registration* registration;
        std::shared_ptr<void> object;  // keeps it alive; empty for a component
        void* raw;                     // the implementation
        std::shared_ptr<LifeBlock> life;
        void* Role(int index) const;
    };
    struct Child {
        Container* raw;
        std::weak_ptr<Container> weak;
    };

    Container(std::shared_ptr<Container> parent, std::string name);
    void Build();
    void Index();
    Found Find(TypeId type);
    bool FindOwn(TypeId type, Found& out);
    void CheckUsable(TypeId type) const;
    // The implementation object of `r` for a resolution from this scope, created when due.
    std::shared_ptr<void> Obtain(detail::Registration& r, Container& owner);
    std::shared_ptr<void> CreateObject(detail::Registration& r);
    void InjectComponent(detail::Registration& r);
    void TickAll();
    void RemoveChild(Container* child);
    [[noreturn]] void Fail(const std::string& message) const;

    std::string _name;
    std::shared_ptr<Container> _parent;
    detail::ScopeList<detail::Registration> _registrations;
    detail::ScopeList<IndexEntry> _index;  // sorted by type
    // Parents' Scoped, made here.
    detail::ScopeList<std::pair<const detail::Registration*, std::shared_ptr<void>>> _scoped;
    detail::ScopeList<Created> _created;
    detail::ScopeList<EntryPoint> _entryPoints;
    detail::ScopeList<EntryPoint> _tickables;
    detail::ScopeList<Child> _children;
    std::optional<CancellationTokenSource> _cancellation;
    Runtime* _runtime = nullptr;
    Runtime::HookId _tickHook = 0;
    bool _built = false;
    bool _disposed = false;
};

}  // namespace Engine
