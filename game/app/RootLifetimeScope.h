#pragma once

#include "engine/di/LifetimeScope.h"

// The application-wide scope: the parent of every scene's scope, holding the services that outlive scene
// changes. It makes itself the application root when it builds.
class RootLifetimeScope : public Engine::LifetimeScope {
public:
    RootLifetimeScope() = default;
    RootLifetimeScope(const RootLifetimeScope& other) = default;

protected:
    void Configure(Engine::ContainerBuilder& builder) override;
    Engine::LifetimeScope* FindParent() override { return nullptr; }
};
