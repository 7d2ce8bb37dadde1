#pragma once

#include <string>

#include "engine/sdk/AdTypes.h"

namespace BrelFramework::Fw {

// Receives every event of the ads client. `fatal` says that the network-type failures of that format have
// reached the client's fatal error limit (load failures) or passed it (display failures).
class IAdEventListener {
public:
    virtual ~IAdEventListener() = default;

    virtual void OnSdkInitialized(bool success) = 0;
    virtual void OnAdClicked(const std::string& adUnitId, const Engine::Sdk::AdInfo& adInfo) = 0;
    virtual void OnAdRevenuePaid(const std::string& adUnitId, const Engine::Sdk::AdInfo& adInfo) = 0;
    // The client never raises it.
    virtual void OnError(const Engine::Sdk::AdError& error) = 0;
    virtual void OnBannerLoaded(const Engine::Sdk::AdInfo& adInfo) = 0;
    virtual void OnBannerLoadFailed(const Engine::Sdk::AdError& error, bool fatal) = 0;
    virtual void OnMRecLoaded(const Engine::Sdk::AdInfo& adInfo) = 0;
    virtual void OnMRecLoadFailed(const Engine::Sdk::AdError& error, bool fatal) = 0;
    virtual void OnInterstitialLoaded(const Engine::Sdk::AdInfo& adInfo) = 0;
    // Only once the client's retries are used up.
    virtual void OnInterstitialLoadFailed(const Engine::Sdk::AdError& error, bool fatal) = 0;
    virtual void OnInterstitialHidden(const Engine::Sdk::AdInfo& adInfo) = 0;
    virtual void OnInterstitialDisplayFailed(const Engine::Sdk::AdError& error, bool fatal) = 0;
    virtual void OnRewardedAdLoaded(const Engine::Sdk::AdInfo& adInfo) = 0;
    // Only once the client's retries are used up.
    virtual void OnRewardedAdLoadFailed(const Engine::Sdk::AdError& error, bool fatal) = 0;
    virtual void OnRewardedAdHidden(const Engine::Sdk::AdInfo& adInfo) = 0;
    virtual void OnRewardedAdDisplayFailed(const Engine::Sdk::AdError& error, bool fatal) = 0;
    virtual void OnRewardReceived(int amount, const Engine::Sdk::AdReward& reward,
                                  const Engine::Sdk::AdInfo& adInfo) = 0;
    virtual void OnAppOpenLoaded(const Engine::Sdk::AdInfo& adInfo) = 0;
    virtual void OnAppOpenLoadFailed(const Engine::Sdk::AdError& error) = 0;
    virtual void OnAppOpenHidden(const Engine::Sdk::AdInfo& adInfo) = 0;
    virtual void OnAppOpenDisplayFailed(const Engine::Sdk::AdError& error) = 0;
};

}  // namespace BrelFramework::Fw
