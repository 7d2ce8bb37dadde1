#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "framework/core/Dictionary.h"
#include "framework/services/IAdEventListener.h"

namespace BrelFramework::Fw {
class MaxAdsClient;
class MediationManager;
}  // namespace BrelFramework::Fw

// Why a rewarded ad is shown.
enum class RewardedAdPlacement : int {
    PickupLevelUp = 0,
    PickupUnlock = 1,
    CarryOverKeepCount = 2,
    PlayerStatusAddCoin = 3,
    AutoRevive = 4,
    BattleSpeedUp = 5,
    BossChallengeKey = 6,
};

// The game's one door to advertising: the banner at the bottom of the screen, interstitials and rewarded ads over
// the framework's ads client, whose listener it is. It turns every ad callback into a plain game event and
// reports ad revenue and interstitial failures to the analytics event log. Without a mediation manager it has no
// client: every request does nothing and it never becomes ready.
class AdsManager : public BrelFramework::Fw::IAdEventListener {
public:
    // Keys of the revenue parameter set, in its order.
    struct RevenueKeys {
        static constexpr const char* AdPlatform = "ad_platform";
        static constexpr const char* AdNetwork = "ad_network";
        static constexpr const char* AdUnitId = "ad_unit_id";
        static constexpr const char* AdFormat = "ad_format";
        static constexpr const char* Revenue = "revenue";
        static constexpr const char* Currency = "currency";
        static constexpr const char* PlaySeconds = "play_seconds";
        static constexpr const char* BattlePlaySeconds = "battle_play_seconds";
        static constexpr const char* BattleSpeedIndex = "battle_speed_index";
    };
    static constexpr const char* RevenueEventName = "ad_revenue";
    static constexpr const char* InterstitialPlacementName = "interstitial";

    explicit AdsManager(BrelFramework::Fw::MediationManager* mediation);
    ~AdsManager() override;
    AdsManager(const AdsManager&) = delete;
    AdsManager& operator=(const AdsManager&) = delete;

    // The analytics name of a placement; "unknown" outside the placements.
    static const char* PlacementName(RewardedAdPlacement placement);

    // The ads SDK has reported the end of its initialisation (successful or not).
    bool IsReady() const { return _isReady; }
    bool IsInterstitialReady() const;
    bool IsRewardedAdReady() const;
    // False (and nothing shown, nothing raised) when no rewarded ad is ready. `onReward` runs when the player has
    // earned the reward; it stays pending until the next request replaces it.
    bool ShowRewardedAd(RewardedAdPlacement placement, int totalPlaySeconds, int battlePlaySeconds,
                        int battleSpeedIndex, std::function<void()> onReward);
    // The client shows one only when one is ready; InterstitialShowRequested is raised either way.
    void ShowInterstitialAd(int totalPlaySeconds, int battlePlaySeconds, int battleSpeedIndex);
    void ShowBanner();
    // `showOnLoad`: whether the banner is shown once it has loaded.
    void CreateBanner(bool showOnLoad);
    void LoadRewardedAd();
    void LoadInterstitialAd();
    void SetLoadRetryLimit(int limit);
    void SetFatalErrorLimit(int limit);

    bool ShowBannerOnLoad() const { return _showBannerOnLoad; }
    RewardedAdPlacement CurrentPlacement() const { return _currentPlacement; }

    Engine::Event<const std::string&, const BrelFramework::Fw::StringDictionary&> RevenuePaid;
    Engine::Event<> AdClicked;
    Engine::Event<> BannerLoaded;
    Engine::Event<> BannerLoadFailed;
    Engine::Event<> BannerFatalError;
    Engine::Event<> InterstitialShowRequested;
    Engine::Event<> InterstitialLoaded;
    Engine::Event<> InterstitialLoadFailed;
    Engine::Event<> InterstitialHidden;
    Engine::Event<> InterstitialDisplayFailed;
    Engine::Event<> InterstitialFatalError;
    Engine::Event<> RewardedShown;
    Engine::Event<> RewardedLoaded;
    Engine::Event<> RewardedLoadFailed;
    Engine::Event<> RewardedHidden;
    Engine::Event<> RewardedDisplayFailed;
    Engine::Event<> RewardedFatalError;
    Engine::Event<int> RewardReceived;
    Engine::Event<> AppOpenLoaded;
    Engine::Event<> AppOpenLoadFailed;
    Engine::Event<> AppOpenHidden;
    Engine::Event<> AppOpenDisplayFailed;
    Engine::Event<> MRecLoaded;
    Engine::Event<> MRecLoadFailed;
    Engine::Event<> MRecFatalError;

    // ---- IAdEventListener
    void OnSdkInitialized(bool success) override;
    void OnAdClicked(const std::string& adUnitId, const Engine::Sdk::AdInfo& adInfo) override;
    void OnAdRevenuePaid(const std::string& adUnitId, const Engine::Sdk::AdInfo& adInfo) override;
    void OnError(const Engine::Sdk::AdError& error) override;
    void OnBannerLoaded(const Engine::Sdk::AdInfo& adInfo) override;
    void OnBannerLoadFailed(const Engine::Sdk::AdError& error, bool fatal) override;
    void OnMRecLoaded(const Engine::Sdk::AdInfo& adInfo) override;
    void OnMRecLoadFailed(const Engine::Sdk::AdError& error, bool fatal) override;
    void OnInterstitialLoaded(const Engine::Sdk::AdInfo& adInfo) override;
    void OnInterstitialLoadFailed(const Engine::Sdk::AdError& error, bool fatal) override;
    void OnInterstitialHidden(const Engine::Sdk::AdInfo& adInfo) override;
    void OnInterstitialDisplayFailed(const Engine::Sdk::AdError& error, bool fatal) override;
    void OnRewardedAdLoaded(const Engine::Sdk::AdInfo& adInfo) override;
    void OnRewardedAdLoadFailed(const Engine::Sdk::AdError& error, bool fatal) override;
    void OnRewardedAdHidden(const Engine::Sdk::AdInfo& adInfo) override;
    void OnRewardedAdDisplayFailed(const Engine::Sdk::AdError& error, bool fatal) override;
    void OnRewardReceived(int amount, const Engine::Sdk::AdReward& reward, const Engine::Sdk::AdInfo& adInfo) override;
    void OnAppOpenLoaded(const Engine::Sdk::AdInfo& adInfo) override;
    void OnAppOpenLoadFailed(const Engine::Sdk::AdError& error) override;
    void OnAppOpenHidden(const Engine::Sdk::AdInfo& adInfo) override;
    void OnAppOpenDisplayFailed(const Engine::Sdk::AdError& error) override;

private:
    BrelFramework::Fw::MaxAdsClient* Client() const;
    void LogAdRevenue(const std::string& adUnitId, const Engine::Sdk::AdInfo& adInfo);
    void LogInterstitialFailure(const Engine::Sdk::AdError& error);

    Engine::Ref<BrelFramework::Fw::MediationManager> _mediation;
    bool _isReady = false;
    bool _showBannerOnLoad = false;
    std::function<void()> _pendingReward;
    RewardedAdPlacement _currentPlacement = RewardedAdPlacement::PickupLevelUp;
    int _totalPlaySeconds = 0;
    int _battlePlaySeconds = 0;
    int _battleSpeedIndex = 0;
};
