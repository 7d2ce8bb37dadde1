/*
 * Ties the life of a container to a component. Awake or Start, depending on the automatic build
 * setting, calls Build, which needs a parent that is already built, gathers registrations through
 * Configure and creates the container from both. Dispose, also reached from OnDestroy and the
 * destructor, is final: no new container is made afterwards. The application root sits in a
 * service of the current runtime and is the default parent.
 */
#include "engine/di/LifetimeScope.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/di/ResolutionException.h"

namespace Engine {

namespace {
class ApplicationRootScope : public RuntimeService {
public:
    Ref<LifetimeScope> root;
};
}  // namespace

LifetimeScope::~LifetimeScope() {
    Dispose();
}

void LifetimeScope::SetApplicationRoot(LifetimeScope* root) {
    Runtime::Current().GetService<ApplicationRootScope>().root = root;
}

LifetimeScope* LifetimeScope::ApplicationRoot() {
    Runtime* runtime = Runtime::TryCurrent();
    return runtime ? runtime->GetService<ApplicationRootScope>().root.Get() : nullptr;
}

void LifetimeScope::Configure(ContainerBuilder&) {}

LifetimeScope* LifetimeScope::FindParent() {
    LifetimeScope* root = ApplicationRoot();
    return root == this ? nullptr : root;
}

std::string LifetimeScope::DisplayName() const {
    std::string name = TypeName(typeid(*this));
    if (GetGameObject()) name += " on '" + GetGameObject()->Name() + "'";
    return name;
}

void LifetimeScope::Build() {
    if (_container) return;
    // Set before anything can throw, so after a failed manual Build, Start does not try again.
    _buildTried = true;
    const std::string name = DisplayName();
    // Reached only when disposal came before any container existed; a scope disposed after
    // building still holds its container and has returned above.
    if (_disposed) {
        const std::string message = "Scope '" + name + "' cannot be built: it is disposed";
        Log::Error(message, this);
        throw ResolutionException(message);
    }
    LifetimeScope* parent = FindParent();
    if (parent == this) {
        // Resolution would walk round this scope for ever.
        Log::Error("Scope '" + name + "' found itself as its parent; it is built without a parent", this);
        parent = nullptr;
    }
    std::shared_ptr<Container> parentContainer;
    if (parent) {
        if (!parent->IsBuilt()) {
            const std::string message = "Scope '" + name + "' cannot be built: its parent '" + parent->DisplayName() +
                                        (parent->_container ? "' is disposed" : "' is not built yet");
            Log::Error(message, this);
            throw ResolutionException(message);
        }
        parentContainer = parent->_container;
    }
    ContainerBuilder builder;
    Configure(builder);
    // Assigned only once Create returns: if it throws, the scope stays unbuilt, and entry points
    // started inside it still see a null Resolver().
    _container = Container::Create(std::move(builder), std::move(parentContainer), name);
    _parent = parent;
}

void LifetimeScope::Dispose() {
    // Set even without a container, so that a later Build throws.
    _disposed = true;
    if (_container) _container->Dispose();
}

void LifetimeScope::Awake() {
    if (!_autoBuild) return;
    try {
        Build();
    } catch (const ResolutionException&) {
        // logged where it arose; the scope stays unbuilt
    }
}

void LifetimeScope::Start() {
    if (_autoBuild || _buildTried) return;
    try {
        Build();
    } catch (const ResolutionException&) {
    }
}

void LifetimeScope::OnDestroy() {
    Dispose();
}

}  // namespace Engine
