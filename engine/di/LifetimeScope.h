#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "engine/di/ContainerBuilder.h"
#include "engine/di/IObjectResolver.h"

namespace Engine {

// A scene component that builds a container from Configure. With automatic build on (the default) it builds in
// Awake: a scene's root scope. With it off it builds in Start: a child scope, which finds its parent after every
// Awake of the scene has run. Derived scopes override Configure, and FindParent where the parent is not the
// application root. Disposed when its object is destroyed (or by Dispose); disposing a scope disposes its child
// scopes first.
//
// Set a scope's fields before its object wakes (build the scene stopped, or the object inactive): Configure reads
// them in Awake. A failed build is logged (ResolutionException) and leaves the scope unbuilt.
class LifetimeScope : public Component {
public:
    LifetimeScope() = default;
    // A copy (Instantiate) keeps the settings and is unbuilt.
    LifetimeScope(const LifetimeScope& other) : Component(other), _autoBuild(other._autoBuild) {}
    ~LifetimeScope() override;

    // Builds now unless built already: parent from FindParent, registrations from Configure, then the entry
    // points start. Throws ResolutionException (logged) when the parent is not built or a registration fails.
    void Build();
    void Dispose();
    bool IsBuilt() const { return _container && !_container->IsDisposed(); }
    // The scope's container once built (disposed with the scope), else null.
    std::shared_ptr<IObjectResolver> Resolver() const { return _container; }
    // The parent found when it was built.
    LifetimeScope* Parent() const { return _parent.Get(); }

    bool AutoBuild() const { return _autoBuild; }
    void SetAutoBuild(bool autoBuild) { _autoBuild = autoBuild; }

    // The application's root scope, which outlives the scenes: the parent of every scope whose FindParent is not
    // overridden. One per runtime; none until set.
    static void SetApplicationRoot(LifetimeScope* root);
    static LifetimeScope* ApplicationRoot();

    void Awake() final;
    void Start() final;
    void OnDestroy() final;

protected:
    virtual void Configure(ContainerBuilder& builder);
    // The scope to fall back to for what this one does not register; none for no parent. The application root
    // unless this is the root itself.
    virtual LifetimeScope* FindParent();

private:
    std::string DisplayName() const;

    std::shared_ptr<Container> _container;
    Ref<LifetimeScope> _parent;
    bool _autoBuild = true;
    bool _buildTried = false;
    bool _disposed = false;
};

}  // namespace Engine
