#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/reactive/Disposable.h"

namespace Engine {

class IObjectResolver;

// Entry-point roles. A registration exposed under any of them (RegisterEntryPoint, or .As<IStartable>() and the
// like) is created when its scope is built rather than on first resolution, and the scope calls it: every
// Initialize while building, then every Start, then every StartAsync, each in registration order; Tick once per
// frame in the frame update. Anything the container created that is IDisposable is disposed with its scope.

class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

class IStartable {
public:
    virtual ~IStartable() = default;
    virtual void Start() = 0;
};

class IAsyncStartable {
public:
    virtual ~IAsyncStartable() = default;
    // Started once, after the scope is built. The token is cancelled when the scope is disposed; the object stays
    // alive until the task ends. Cancellation is swallowed, any other fault logged.
    virtual Task<void> StartAsync(CancellationToken cancellation) = 0;
};

class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

// Field or method injection. The container calls Inject right after constructing the object (or, for a registered
// component, when the scope is built), with the scope that made it; the object takes what it needs:
//
//     void Inject(Engine::IObjectResolver& resolver) override {
//         _saveDataService = resolver.Resolve<SaveDataService>();
//         _enemyService = resolver.Resolve<IEnemyService>();
//     }
//
// The object counts as under construction until Inject returns, so a cycle through injected fields is reported
// like a constructor cycle.
class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void Inject(IObjectResolver& resolver) = 0;
};

}  // namespace Engine
