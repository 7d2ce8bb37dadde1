#pragma once

#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"

namespace BrelFramework::Fw {

class Context;

// The base of every manager the boot context builds from the project settings.
class ManagerBase : public Engine::Component {
public:
    // The types under which the registry stores this manager.
    virtual std::vector<std::type_index> GetInstanceTypes() = 0;
    // Called once, after the manager's object exists and before it is stored: managers later in the list do not
    // exist yet.
    virtual void Initialize(Context* context) = 0;
    // The name to give the manager's object; empty keeps the template's name.
    virtual std::string GetName() { return {}; }

protected:
    template <class... Types>
    static std::vector<std::type_index> TypesOf() {
        return {std::type_index(typeid(Types))...};
    }
};

}  // namespace BrelFramework::Fw
