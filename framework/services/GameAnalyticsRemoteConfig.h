#pragma once

#include "framework/core/ManagerBase.h"

namespace BrelFramework::Fw {

// A manager of the remote configuration family with no behaviour of its own.
class GameAnalyticsRemoteConfig : public ManagerBase {
public:
    std::vector<std::type_index> GetInstanceTypes() override { return TypesOf<GameAnalyticsRemoteConfig>(); }
    void Initialize(Context*) override {}
};

}  // namespace BrelFramework::Fw
