#pragma once

#include "engine/di/EntryPoints.h"
#include "engine/reactive/Disposable.h"

// The base of every scene entry point: the container starts it once the scope is built and disposes it with
// the scope.
class SceneEntryPointBase : public Engine::IAsyncStartable, public Engine::IDisposable {
public:
    ~SceneEntryPointBase() override = default;
};
