#pragma once

#include "framework/core/ManagerBase.h"

namespace BrelFramework::Fw {

// Ads, consent and analytics routing. For now only the ready flag that releases the boot scene: consent,
// attribution and the ads start-up join it as those services arrive.
class MediationManager : public ManagerBase {
public:
    std::vector<std::type_index> GetInstanceTypes() override { return TypesOf<MediationManager>(); }
    void Initialize(Context* context) override;

    // True once the start-up sequence has been asked for (the boot scene waits for it).
    bool IsExistsCMPRequest() const { return _isExistsCMPRequest; }

private:
    bool _isExistsCMPRequest = false;
};

}  // namespace BrelFramework::Fw
