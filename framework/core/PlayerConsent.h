#pragma once

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "engine/core/Runtime.h"

namespace BrelFramework::Fw {

// Whether the player has agreed to the privacy policy. Until then nothing about the player goes to the ads,
// analytics, attribution or notification services: what they are asked for waits, and goes once the player
// agrees. The agreement of an earlier run counts from the moment the prefs store is open.
class PlayerConsent : public Engine::RuntimeService {
public:
    static PlayerConsent& Current();
    // The current runtime's answer.
    static bool IsGranted();
    // Completes once the player has agreed (at once when they had).
    static Engine::Task<void> WaitGrantedAsync(Engine::CancellationToken token = {});

    // The agreement given now; tests also set it either way.
    void SetGranted(bool granted) { _granted = granted; }

private:
    bool _granted = false;
};

}  // namespace BrelFramework::Fw
