#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/json/JsonRecord.h"

namespace BrelFramework::Fw {

// The managers the boot context builds, in order: asset keys of manager object templates.
class ManagerSettings {
public:
    const std::vector<std::string>& managers() const { return _managers; }
    std::vector<std::string>& mutableManagers() { return _managers; }

    static auto JsonMembers() { return std::tuple{Engine::JsonMember("_managers", &ManagerSettings::_managers)}; }

private:
    std::vector<std::string> _managers;
};

}  // namespace BrelFramework::Fw
