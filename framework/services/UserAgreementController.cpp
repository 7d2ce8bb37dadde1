#include "framework/services/UserAgreementController.h"

#include "framework/core/PlayerConsent.h"
#include "framework/core/PrefsKeys.h"
#include "framework/core/PrefsStore.h"
#include "framework/services/BaseUISetting.h"

namespace BrelFramework::Fw {

void UserAgreementController::PrivacyPolicyAgree() {
    PrefsStore::SetBool(PrefsKeys::PrivacyPolicyAgreed, true);
    PrefsStore::Save();
    // What waited for the agreement goes now, even if the store could not keep it.
    PlayerConsent::Current().SetGranted(true);
}

void UserAgreementController::RemoveSelfScene() {
    BaseUISetting::RemoveSceneOf(this);
}

bool UserAgreementController::IsAgreed() {
    return PrefsStore::GetBool(PrefsKeys::PrivacyPolicyAgreed);
}

}  // namespace BrelFramework::Fw
