#pragma once

#include <string>

#include "engine/core/Rect.h"
#include "engine/sdk/AdTypes.h"
#include "engine/sdk/SdkEvent.h"

namespace Engine::Sdk {

// The callbacks of one ad format. Every callback comes on the main thread, a frame or more after the call that
// caused it. Not every format raises every callback: banners and MRECs have no displayed, display-failed or
// hidden callback, and only rewarded ads pay rewards.
struct AdFormatEvents {
    SdkEvent<const std::string&, const AdInfo&> Loaded;                           // ad unit id, ad
    SdkEvent<const std::string&, const AdError&> LoadFailed;                      // ad unit id, error
    SdkEvent<const std::string&, const AdInfo&> Displayed;                        // ad unit id, ad
    SdkEvent<const std::string&, const AdError&, const AdInfo&> DisplayFailed;    // ad unit id, error, ad
    SdkEvent<const std::string&, const AdInfo&> Clicked;                          // ad unit id, ad
    SdkEvent<const std::string&, const AdInfo&> Hidden;                           // ad unit id, ad
    SdkEvent<const std::string&, const AdInfo&> RevenuePaid;                      // ad unit id, ad with revenue
    SdkEvent<const std::string&, const AdReward&, const AdInfo&> RewardReceived;  // ad unit id, reward, ad
};

// The ads mediation SDK: banner, MREC, interstitial, rewarded and app-open ads behind one interface.
class IAdsSdk {
public:
    virtual ~IAdsSdk() = default;

    SdkEvent<const AdsSdkConfiguration&> SdkInitialized;
    AdFormatEvents Banner;
    AdFormatEvents MRec;
    AdFormatEvents Interstitial;
    AdFormatEvents Rewarded;
    AdFormatEvents AppOpen;

    AdFormatEvents& EventsOf(AdFormat format);

    virtual void SetVerboseLogging(bool enabled) = 0;
    virtual void SetSdkKey(const std::string& key) = 0;
    // Starts the initialisation; SdkInitialized reports its end.
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void SetUserId(const std::string& userId) = 0;

    // A banner loads as soon as it is created; creating it again replaces it and loads anew. It starts hidden.
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void SetBannerPlacement(const std::string& adUnitId, const std::string& placement) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    // The banner's screen rectangle in pixels; throws std::runtime_error when no banner of that unit exists.
    virtual Rect GetBannerLayout(const std::string& adUnitId) = 0;

    // An MREC at (x, y) screen pixels from the top left; it loads at once and starts hidden.
    virtual void CreateMRec(const std::string& adUnitId, float x, float y) = 0;
    virtual void SetMRecPlacement(const std::string& adUnitId, const std::string& placement) = 0;
    virtual void ShowMRec(const std::string& adUnitId) = 0;
    virtual void HideMRec(const std::string& adUnitId) = 0;

    // Full-screen ads: a load answers Loaded or LoadFailed; a show of a ready ad answers Displayed (with the
    // revenue paid) and later Hidden, or DisplayFailed. A show of an ad that is not ready answers DisplayFailed.
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    // The reward is received only when the ad was watched to the end, before Hidden.
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) = 0;
    virtual void LoadAppOpenAd(const std::string& adUnitId) = 0;
    virtual bool IsAppOpenAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowAppOpenAd(const std::string& adUnitId, const std::string& placement) = 0;

    virtual void ShowMediationDebugger() = 0;
};

inline AdFormatEvents& IAdsSdk::EventsOf(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return Banner;
        case AdFormat::MRec:
            return MRec;
        case AdFormat::Interstitial:
            return Interstitial;
        case AdFormat::Rewarded:
            return Rewarded;
        case AdFormat::AppOpen:
            return AppOpen;
    }
    return Banner;
}

}  // namespace Engine::Sdk
