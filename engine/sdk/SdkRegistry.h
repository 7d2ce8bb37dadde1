/*
 * Holds one owning slot per SDK interface and settles which implementation the game gets. Install
 * fills a slot and the getters hand out its content; the first getter call closes that slot for
 * good, so installing has to come before any use of that SDK. The slots are independent: using the
 * ads SDK does not stop an analytics SDK from being installed.
 */
#pragma once

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/sdk/IAdsSdk.h"
#include "engine/sdk/IAnalyticsSdk.h"
#include "engine/sdk/IAttributionSdk.h"
#include "engine/sdk/ILocalNotifications.h"
#include "engine/sdk/INetworkSdk.h"
#include "engine/sdk/IPerformanceCounters.h"
#include "engine/sdk/IPlatformBridge.h"
#include "engine/sdk/IRemoteConfigSdk.h"
#include "engine/sdk/IReviewService.h"

namespace Engine::Sdk {

// The SDKs of the current runtime. Each is the local stand-in with its default settings unless another was
// installed first; an SDK cannot be replaced once handed out, since its callers keep referring to it.
class SdkRegistry : public RuntimeService {
public:
    static SdkRegistry& Get();

    // The references stay owned by the registry, so callers must not delete them or use them after
    // it is destroyed.
    IAdsSdk& Ads();
    IAttributionSdk& Attribution();
    IAnalyticsSdk& Analytics();
    IRemoteConfigSdk& RemoteConfig();
    IReviewService& Review();
    IPlatformBridge& Platform();
    ILocalNotifications& Notifications();
    INetworkSdk& Network();
    IPerformanceCounters& PerformanceCounters();

    // False (with an error logged) when that SDK was already handed out.
    bool Install(std::unique_ptr<IAdsSdk> sdk) { return Put(_ads, std::move(sdk)); }
    // The pointer's interface type picks the overload and with it the slot.
    bool Install(std::unique_ptr<IAttributionSdk> sdk) { return Put(_attribution, std::move(sdk)); }
    bool Install(std::unique_ptr<IAnalyticsSdk> sdk) { return Put(_analytics, std::move(sdk)); }
    bool Install(std::unique_ptr<IRemoteConfigSdk> sdk) { return Put(_remoteConfig, std::move(sdk)); }
    bool Install(std::unique_ptr<IReviewService> sdk) { return Put(_review, std::move(sdk)); }
    bool Install(std::unique_ptr<IPlatformBridge> sdk) { return Put(_platform, std::move(sdk)); }
    bool Install(std::unique_ptr<ILocalNotifications> sdk) { return Put(_notifications, std::move(sdk)); }
    bool Install(std::unique_ptr<INetworkSdk> sdk) { return Put(_network, std::move(sdk)); }
    bool Install(std::unique_ptr<IPerformanceCounters> sdk) { return Put(_performance, std::move(sdk)); }

private:
    template <class I>
    struct Slot {
        std::unique_ptr<I> sdk;
        // Set by Take and never reset.
        bool handedOut = false;
    };
    template <class I>
    static bool Put(Slot<I>& slot, std::unique_ptr<I> sdk) {
        if (slot.handedOut) {
            RefuseReplacement();
            return false;
        }
        slot.sdk = std::move(sdk);
        return true;
    }
    // Defined in the .cpp, so this header needs no logging include.
    static void RefuseReplacement();
    template <class Local, class I>
    static I& Take(Slot<I>& slot);

    Slot<IAdsSdk> _ads;
    Slot<IAttributionSdk> _attribution;
    Slot<IAnalyticsSdk> _analytics;
    Slot<IRemoteConfigSdk> _remoteConfig;
    Slot<IReviewService> _review;
    Slot<IPlatformBridge> _platform;
    Slot<ILocalNotifications> _notifications;
    Slot<INetworkSdk> _network;
    Slot<IPerformanceCounters> _performance;
};

}  // namespace Engine::Sdk
