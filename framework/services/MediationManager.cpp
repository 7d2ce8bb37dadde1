#include "framework/services/MediationManager.h"

namespace BrelFramework::Fw {

void MediationManager::Initialize(Context*) {
    _isExistsCMPRequest = true;
}

}  // namespace BrelFramework::Fw
