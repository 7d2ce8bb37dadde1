#pragma once

#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "framework/core/ManagerBase.h"
#include "framework/core/ManagerSettings.h"

namespace Engine {
class Transform;
}

namespace BrelFramework::Fw {

// Managers by type. One manager may sit under several types; a type holds at most one manager (the first).
class ManagerRegistry {
public:
    // Instantiates every manager of the settings under `parent`, in list order, initialises it, renames it and
    // stores it under its types. A template that cannot be instantiated, or has no manager, ends the build by
    // throwing.
    void BuildManagers(Context* context, Engine::Transform* parent, const ManagerSettings& settings);

    // The manager under `type`, or null (also when it has been destroyed).
    ManagerBase* Get(std::type_index type) const;
    // The managers in the order they were built.
    const std::vector<Engine::Ref<ManagerBase>>& Built() const { return _built; }

private:
    std::unordered_map<std::type_index, Engine::Ref<ManagerBase>> _byType;
    std::vector<Engine::Ref<ManagerBase>> _built;
};

}  // namespace BrelFramework::Fw
