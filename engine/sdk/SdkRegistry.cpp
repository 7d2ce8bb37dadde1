#include "engine/sdk/SdkRegistry.h"

#include "engine/core/Log.h"
#include "engine/sdk/LocalAdsSdk.h"
#include "engine/sdk/LocalAnalyticsSdk.h"
#include "engine/sdk/LocalAttributionSdk.h"
#include "engine/sdk/LocalNetwork.h"
#include "engine/sdk/LocalNotifications.h"
#include "engine/sdk/LocalPerformanceCounters.h"
#include "engine/sdk/LocalPlatformBridge.h"
#include "engine/sdk/LocalRemoteConfigSdk.h"
#include "engine/sdk/LocalReviewService.h"

namespace Engine::Sdk {

SdkRegistry& SdkRegistry::Get() {
    // The registry belongs to the current runtime, so another runtime has its own slots.
    return Runtime::Current().GetService<SdkRegistry>();
}

void SdkRegistry::RefuseReplacement() {
    Log::Error("SDK registry: an SDK that is in use cannot be replaced");
}

// Fills an empty slot with a default-made Local, then marks the slot as handed out even if the SDK
// was installed. From then on Put refuses it, which keeps the returned reference from dangling
// through a replacement. Later calls return the same object.
template <class Local, class I>
I& SdkRegistry::Take(Slot<I>& slot) {
    if (!slot.sdk) slot.sdk = std::make_unique<Local>();
    slot.handedOut = true;
    return *slot.sdk;
}

IAdsSdk& SdkRegistry::Ads() {
    return Take<LocalAdsSdk>(_ads);
}
IAttributionSdk& SdkRegistry::Attribution() {
    return Take<LocalAttributionSdk>(_attribution);
}
IAnalyticsSdk& SdkRegistry::Analytics() {
    return Take<LocalAnalyticsSdk>(_analytics);
}
IRemoteConfigSdk& SdkRegistry::RemoteConfig() {
    return Take<LocalRemoteConfigSdk>(_remoteConfig);
}
IReviewService& SdkRegistry::Review() {
    return Take<LocalReviewService>(_review);
}
IPlatformBridge& SdkRegistry::Platform() {
    return Take<LocalPlatformBridge>(_platform);
}
ILocalNotifications& SdkRegistry::Notifications() {
    return Take<LocalNotifications>(_notifications);
}
INetworkSdk& SdkRegistry::Network() {
    return Take<LocalNetwork>(_network);
}
IPerformanceCounters& SdkRegistry::PerformanceCounters() {
    return Take<LocalPerformanceCounters>(_performance);
}

}  // namespace Engine::Sdk
