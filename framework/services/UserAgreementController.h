#pragma once

#include "engine/core/Component.h"

namespace BrelFramework::Fw {

// Records the player's agreement to the privacy policy; the scene that asks for it then closes itself.
class UserAgreementController : public Engine::Component {
public:
    // The name of the agreement flag (stored under PrefsKeys::PrivacyPolicyAgreed).
    static constexpr const char* PrivacyPolicyAgreed = "PrivacyPolicyAgreed";

    UserAgreementController() = default;
    UserAgreementController(const UserAgreementController& other) = default;

    // Stores the agreement and saves the store at once, so that an agreed policy is never asked again.
    void PrivacyPolicyAgree();
    // Fire and forget: removes the scene that holds this object.
    void RemoveSelfScene();

    static bool IsAgreed();
};

}  // namespace BrelFramework::Fw
