/*
 * Creates the managers named in the settings one by one and indexes them by type. Each is waited
 * for and initialised before the next is created, so list order is dependency order. An exception
 * leaves the managers built before it registered.
 */
#include "framework/core/ManagerRegistry.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "engine/assets/AssetSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace BrelFramework::Fw {

namespace {
// True for an empty string too. The unsigned char matters because isspace is undefined for
// negative values.
bool IsBlank(const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

void ManagerRegistry::BuildManagers(Context* context, Engine::Transform* parent, const ManagerSettings& settings) {
    for (const std::string& key : settings.managers()) {
        if (IsBlank(key)) continue;
        Engine::InstanceHandle handle = Engine::AssetSystem::Current().InstantiateAsync(key, parent, false);
        Engine::GameObject* instance = handle.WaitForCompletion();
        if (!instance)
            throw std::runtime_error("Manager template '" + key +
                                     "' could not be instantiated: " + handle.ErrorMessage());
        ManagerBase* manager = instance->GetComponent<ManagerBase>();
        if (!manager) throw std::runtime_error("Manager template '" + key + "' holds no manager");

        const std::vector<std::type_index> types = manager->GetInstanceTypes();
        // Runs before the registration below, so the manager can look up earlier ones here but not
        // itself.
        manager->Initialize(context);
        if (std::string name = manager->GetName(); !name.empty()) instance->SetName(std::move(name));
        for (const std::type_index& type : types) {
            // On a clash the newcomer loses this type only; it keeps its other types and still
            // joins the built list.
            auto [it, added] = _byType.try_emplace(type, manager);
            if (!added)
                Engine::Log::Error(
                    "Manager type already registered, skipped for: " + instance->Name() + " (keeps the first one)",
                    manager);
        }
        _built.emplace_back(manager);
        Engine::Log::Info("Manager built: " + instance->Name());
    }
}

ManagerBase* ManagerRegistry::Get(std::type_index type) const {
    auto it = _byType.find(type);
    return it == _byType.end() ? nullptr : it->second.Get();
}

}  // namespace BrelFramework::Fw
