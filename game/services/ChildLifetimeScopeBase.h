#pragma once

#include "engine/di/ContainerBuilder.h"
#include "engine/di/LifetimeScope.h"

// The base of every popup's and HUD widget's scope. It registers the widget's view and presenter (Configure),
// takes the widget's model and the scene's services from the scene's root scope, and builds in Start: the root
// scope builds when the scene wakes, and every Awake of a scene runs before its first Start, so the parent is
// built by then.
//
// Without a root scope in its scene (or outside a loaded scene) it builds with no parent, and whatever its
// registrations need from the scene fails to resolve, logged by the container. A scope on a root object ahead
// of the root scope's object finds itself; the engine then logs that and builds it without a parent.
class ChildLifetimeScopeBase : public Engine::LifetimeScope {
public:
    ChildLifetimeScopeBase() { SetAutoBuild(false); }
    ChildLifetimeScopeBase(const ChildLifetimeScopeBase& other) = default;

protected:
    void Configure(Engine::ContainerBuilder& builder) override = 0;
    Engine::LifetimeScope* FindParent() override;
};
