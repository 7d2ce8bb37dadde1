/*
 * Answers whether consent is given from two sources, the runtime's flag and the saved preference,
 * and lets callers wait for it.
 */
#include "framework/core/PlayerConsent.h"

#include "engine/async/Async.h"
#include "framework/core/PrefsKeys.h"
#include "framework/core/PrefsStore.h"

namespace BrelFramework::Fw {

PlayerConsent& PlayerConsent::Current() {
    return Engine::Runtime::Current().GetService<PlayerConsent>();
}

bool PlayerConsent::IsGranted() {
    Engine::Runtime* runtime = Engine::Runtime::TryCurrent();
    if (!runtime) return false;
    // Only a true flag decides; a false one falls through to the stored agreement, which is read
    // only once the store is open.
    if (runtime->GetService<PlayerConsent>()._granted) return true;
    return PrefsStore::IsInitialized() && PrefsStore::GetBool(PrefsKeys::PrivacyPolicyAgreed);
}

Engine::Task<void> PlayerConsent::WaitGrantedAsync(Engine::CancellationToken token) {
    if (IsGranted()) co_return;
    auto granted = Engine::Async::WaitUntil(&PlayerConsent::IsGranted, std::move(token));
    co_await granted;
}

}  // namespace BrelFramework::Fw
