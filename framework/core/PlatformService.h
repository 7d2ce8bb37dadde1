#pragma once

#include <functional>
#include <string>

#include "engine/async/CancellationToken.h"
#include "engine/async/Task.h"
#include "framework/core/AndroidHaptics.h"

namespace BrelFramework::Fw {

// The few services of the phone's operating system the game uses directly, over the engine's platform bridge
// and review service. Its state is made on first use and lasts the run (a new runtime starts afresh).
class PlatformService {
public:
    // Throws Engine::Sdk::PlatformBridgeError when it is first made and the platform cannot be read.
    static AndroidHaptics& Haptics();
    // Read once and cached; a failed read throws and is tried again next time.
    static int GetApiLevel();
    // Answers at once, before returning, with ("", false): no dialog is shown and nothing is stored.
    static void RequestConsent(const std::function<void(const std::string&, bool)>& callback);
    // Prepares and launches the in-app review. A request the service refuses ends quietly; a cancelled token
    // or a failed launch fails the task.
    static Engine::Task<void> RequestReviewAsync(Engine::CancellationToken token);

private:
    static void EnsureInitialized();
};

}  // namespace BrelFramework::Fw
