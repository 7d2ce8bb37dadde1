#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "engine/core/Rect.h"
#include "engine/sdk/AdTypes.h"
#include "engine/sdk/IAdsSdk.h"
#include "framework/services/IAdEventListener.h"

namespace BrelFramework::Fw {

// Banner positions; the values are the SDK's.
enum class AdViewPosition : int {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

// The ads mediation SDK behind the framework: banner, MREC, interstitial, rewarded and app-open ads of the
// project's ad units. It loads the full-screen ads again after they close or fail, retries failed interstitial
// and rewarded loads with growing waits up to the retry limit, counts network-type errors to tell the listener
// whether a failure is fatal, reports clicks and revenue to analytics and revenue to attribution, and forwards
// every ad event to one listener.
class MaxAdsClient {
public:
    static constexpr int DefaultRetryLimit = 5;
    static constexpr int DefaultFatalErrorLimit = 5;
    // A retry never waits longer than 2^6 seconds.
    static constexpr int MaxRetryExponent = 6;

    MaxAdsClient();
    ~MaxAdsClient();
    MaxAdsClient(const MaxAdsClient&) = delete;
    MaxAdsClient& operator=(const MaxAdsClient&) = delete;

    // Takes the limits, key and logging switch from the project settings and starts the SDK's initialisation
    // without waiting for it. Throws when there are no project settings.
    void InitializeSdk(bool consent);
    // Replaces the listener (null: none). Once the SDK has initialised, a new listener hears OnSdkInitialized
    // at once.
    void SetListener(IAdEventListener* listener);
    IAdEventListener* Listener() const { return _listener; }

    // Both store at least 1.
    void SetRetryLimit(int limit);
    void SetFatalErrorLimit(int limit);
    int RetryLimit() const { return _retryLimit; }
    int FatalErrorLimit() const { return _fatalErrorLimit; }
    bool ConsentGranted() const { return _consentGranted; }
    bool IsSdkInitialized() const { return _sdkInitialized; }
    bool IsSdkInitializedSuccessfully() const { return _isSdkInitializedSuccessfully; }

    // Once a format's failures have reached the retry limit, a load asked for waits out the rest of the back-off
    // step (2^min(attempts, 6) seconds of game time from the last failure); loads asked for meanwhile are one.
    void LoadInterstitial();
    bool IsInterstitialReady() const;
    // Only when one is ready; otherwise nothing happens and nothing is reported.
    void ShowInterstitial(const std::string& placement);
    void LoadRewardedAd();
    bool IsRewardedAdReady() const;
    // Only when one is ready; otherwise nothing happens and nothing is reported.
    void ShowRewardedAd(const std::string& placement);
    // An empty placement sets none.
    void CreateBanner(AdViewPosition position, const std::string& placement);
    void ShowBanner();
    void HideBanner();
    // The banner's screen rectangle; the zero rectangle (and a warning) when the SDK cannot give it.
    Engine::Rect GetBannerLayout();
    void CreateMRec(float x, float y, const std::string& placement);
    void SetUserId(const std::string& id);
    void ShowMediationDebugger();

    // -1000, -1001, -1009 and -5602: the errors that count towards the fatal limit.
    static bool IsNetworkError(int code);
    // The SDK's name of an error code ("NoFill", "NoNetwork"...); the number as text for a code it has no name for.
    static std::string ErrorCodeName(int code);

private:
    struct Counters {
        int networkErrors = 0;
        int failures = 0;  // load failures of a banner or MREC, load attempts of a full-screen ad
        // After a final failure, loads asked for wait until this game time (one back-off step)...
        double heldUntil = -1.0;
        // ... as one deferred load, told apart from earlier ones by its number (0: none waiting).
        int deferredLoad = 0;
    };

    Engine::Sdk::IAdsSdk& Sdk() const;
    void RegisterAdCallbacks(const Engine::Sdk::AdsSdkConfiguration& configuration);
    void Subscribe(Engine::Sdk::AdFormat format);
    void OnLoaded(Engine::Sdk::AdFormat format, const Engine::Sdk::AdInfo& adInfo);
    void OnLoadFailed(Engine::Sdk::AdFormat format, const Engine::Sdk::AdError& error);
    void OnDisplayFailed(Engine::Sdk::AdFormat format, const Engine::Sdk::AdError& error);
    void OnHidden(Engine::Sdk::AdFormat format, const Engine::Sdk::AdInfo& adInfo);
    void OnClicked(const std::string& adUnitId, const Engine::Sdk::AdInfo& adInfo);
    void OnRevenuePaid(const std::string& adUnitId, const Engine::Sdk::AdInfo& adInfo);
    void OnRewardReceived(const Engine::Sdk::AdReward& reward, const Engine::Sdk::AdInfo& adInfo);
    Counters& CountersOf(Engine::Sdk::AdFormat format);
    // One retry routine per failed full-screen load; it outlives nothing but its wait.
    static Engine::Task<void> RetryLoadAsync(MaxAdsClient* self, std::weak_ptr<int> life, Engine::Sdk::AdFormat format,
                                             Engine::Sdk::AdError error);
    // True when the load of a full-screen format was put off to the end of its back-off step.
    bool DeferWhileHeld(Engine::Sdk::AdFormat format);
    static Engine::Task<void> DeferredLoadAsync(MaxAdsClient* self, std::weak_ptr<int> life,
                                                Engine::Sdk::AdFormat format, double seconds, int id);
    int _nextDeferredLoad = 0;

    int _retryLimit = DefaultRetryLimit;
    int _fatalErrorLimit = DefaultFatalErrorLimit;
    bool _consentGranted = false;
    bool _sdkInitialized = false;
    IAdEventListener* _listener = nullptr;
    bool _isSdkInitializedSuccessfully = false;
    Counters _banner;
    Counters _mrec;
    Counters _interstitial;
    Counters _rewarded;
    Counters _appOpen;  // never counted; keeps CountersOf total

    // What this client subscribed to, so that it leaves the SDK (which outlives it) clean.
    struct Subscription {
        Engine::Sdk::AdFormat format;
        int loaded, loadFailed, displayFailed, clicked, hidden, revenuePaid, rewardReceived;
    };
    Engine::Sdk::IAdsSdk* _subscribedSdk = nullptr;
    int _initializedSubscription = 0;
    std::vector<Subscription> _subscriptions;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace BrelFramework::Fw
