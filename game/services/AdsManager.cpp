/*
 * Passes the game's ad requests to the framework's ads client and turns the client's callbacks
 * into events. The constructor registers the object as the client's listener and the destructor
 * takes it off again. A show request first stores the play figures, and for rewarded ads the
 * placement, because the revenue callback carries none of these and LogAdRevenue reads them back
 * from the members. Non-fatal banner and interstitial load failures also start a new load from
 * here.
 */
#include "game/services/AdsManager.h"

#include <charconv>
#include <utility>

#include "engine/core/Log.h"
#include "framework/services/MaxAdsClient.h"
#include "framework/services/MediationManager.h"
#include "game/services/ApplicationServices.h"
#include "game/services/EventLogManager.h"

using BrelFramework::Fw::AdViewPosition;
using BrelFramework::Fw::MaxAdsClient;
using BrelFramework::Fw::StringDictionary;

namespace {

// Indexed by the value of RewardedAdPlacement, so the order must follow the enum: AutoRevive is 4
// and gives "auto_revive". A placement added without a name here is reported as "unknown".
constexpr const char* kPlacementNames[] = {
    "pickup_level_up", "pickup_unlock",   "carry_over_keep_count", "player_status_add_coin",
    "auto_revive",     "battle_speed_up", "boss_challenge_key",
};

// The shortest text that reads back as the same double ("0.005").
std::string DoubleText(double value) {
    // The shortest round-trip form of a double needs at most 24 characters, so to_chars cannot run
    // out of room here. It writes no terminating zero, which is why the string is built from the
    // end pointer.
    char text[40];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

}  // namespace

AdsManager::AdsManager(BrelFramework::Fw::MediationManager* mediation) : _mediation(mediation) {
    if (MaxAdsClient* client = Client()) client->SetListener(this);
}

AdsManager::~AdsManager() {
    // The listener is cleared only while it is still this object; if another one has registered
    // since, its registration must stay.
    if (MaxAdsClient* client = Client(); client && client->Listener() == this) client->SetListener(nullptr);
}

const char* AdsManager::PlacementName(RewardedAdPlacement placement) {
    const int index = static_cast<int>(placement);
    // Catches values cast from outside the enum before they index the array.
    if (index < 0 || index >= static_cast<int>(std::size(kPlacementNames))) return "unknown";
    return kPlacementNames[index];
}

// Asked anew for each request instead of being cached; callers must expect null, which is what
// turns requests without a mediation manager into no-ops.
MaxAdsClient* AdsManager::Client() const {
    BrelFramework::Fw::MediationManager* mediation = _mediation.Get();
    return mediation ? &mediation->AppLovinMaxSdk() : nullptr;
}

// ---- requests

bool AdsManager::IsInterstitialReady() const {
    MaxAdsClient* client = Client();
    return client && client->IsInterstitialReady();
}

bool AdsManager::IsRewardedAdReady() const {
    MaxAdsClient* client = Client();
    return client && client->IsRewardedAdReady();
}

bool AdsManager::ShowRewardedAd(RewardedAdPlacement placement, int totalPlaySeconds, int battlePlaySeconds,
                                int battleSpeedIndex, std::function<void()> onReward) {
    // The previous callback is dropped before the readiness check, so even a refused request ends
    // its claim and an old reward cannot be paid out for a later ad.
    _pendingReward = nullptr;
    _currentPlacement = placement;
    _totalPlaySeconds = totalPlaySeconds;
    _battlePlaySeconds = battlePlaySeconds;
    _battleSpeedIndex = battleSpeedIndex;
    // True also means that Client() gave a non-null client, which the unchecked call below relies
    // on.
    if (!IsRewardedAdReady()) return false;
    // Stored before the ad is shown, so that the callback is in place however early the reward
    // arrives.
    _pendingReward = std::move(onReward);
    Client()->ShowRewardedAd({});
    RewardedShown.Invoke();
    return true;
}

void AdsManager::ShowInterstitialAd(int totalPlaySeconds, int battlePlaySeconds, int battleSpeedIndex) {
    // Stored ahead of the show call because LogAdRevenue reports these figures. The rewarded
    // placement is left alone, as interstitial revenue is logged under a fixed name.
    _totalPlaySeconds = totalPlaySeconds;
    _battlePlaySeconds = battlePlaySeconds;
    _battleSpeedIndex = battleSpeedIndex;
    if (MaxAdsClient* client = Client()) client->ShowInterstitial({});
    InterstitialShowRequested.Invoke();
}

void AdsManager::ShowBanner() {
    if (MaxAdsClient* client = Client()) client->ShowBanner();
}

void AdsManager::CreateBanner(bool showOnLoad) {
    Engine::Log::Info(std::string("AdsManager: creating the banner, shown once loaded: ") +
                      (showOnLoad ? "yes" : "no"));
    // Set before the request, since OnBannerLoaded reads it to choose between showing and hiding
    // the banner.
    _showBannerOnLoad = showOnLoad;
    if (MaxAdsClient* client = Client()) client->CreateBanner(AdViewPosition::BottomCenter, {});
}

void AdsManager::LoadRewardedAd() {
    if (MaxAdsClient* client = Client()) client->LoadRewardedAd();
}

void AdsManager::LoadInterstitialAd() {
    if (MaxAdsClient* client = Client()) client->LoadInterstitial();
}

void AdsManager::SetLoadRetryLimit(int limit) {
    if (MaxAdsClient* client = Client()) client->SetRetryLimit(limit);
}

void AdsManager::SetFatalErrorLimit(int limit) {
    if (MaxAdsClient* client = Client()) client->SetFatalErrorLimit(limit);
}

// ---- listener

void AdsManager::OnSdkInitialized(bool success) {
    _isReady = true;
    Engine::Log::Info(std::string("AdsManager: the ads SDK is ready (initialised successfully: ") +
                      (success ? "yes" : "no") + ")");
}

void AdsManager::OnAdClicked(const std::string&, const Engine::Sdk::AdInfo&) {
    AdClicked.Invoke();
}

void AdsManager::OnAdRevenuePaid(const std::string& adUnitId, const Engine::Sdk::AdInfo& adInfo) {
    LogAdRevenue(adUnitId, adInfo);
}

// General errors are ignored; load and display failures of the ad formats arrive through their own
// callbacks.
void AdsManager::OnError(const Engine::Sdk::AdError&) {}

void AdsManager::OnBannerLoaded(const Engine::Sdk::AdInfo&) {
    if (MaxAdsClient* client = Client()) {
        if (_showBannerOnLoad)
            client->ShowBanner();
        else
            client->HideBanner();
    }
    BannerLoaded.Invoke();
}

void AdsManager::OnBannerLoadFailed(const Engine::Sdk::AdError&, bool fatal) {
    if (fatal)
        BannerFatalError.Invoke();
    else
        CreateBanner(false);
    BannerLoadFailed.Invoke();
}

void AdsManager::OnMRecLoaded(const Engine::Sdk::AdInfo&) {
    MRecLoaded.Invoke();
}

void AdsManager::OnMRecLoadFailed(const Engine::Sdk::AdError&, bool fatal) {
    // A fatal failure raises both events, the fatal one first, so a handler of the plain failure
    // event sees every failure.
    if (fatal) MRecFatalError.Invoke();
    MRecLoadFailed.Invoke();
}

void AdsManager::OnInterstitialLoaded(const Engine::Sdk::AdInfo&) {
    InterstitialLoaded.Invoke();
}

void AdsManager::OnInterstitialLoadFailed(const Engine::Sdk::AdError& error, bool fatal) {
    // Only a non-fatal failure asks for another interstitial; after a fatal one nothing is
    // reloaded here, and it is left to the handlers of the event.
    if (fatal)
        InterstitialFatalError.Invoke();
    else if (MaxAdsClient* client = Client())
        client->LoadInterstitial();
    InterstitialLoadFailed.Invoke();
    LogInterstitialFailure(error);
}

void AdsManager::OnInterstitialHidden(const Engine::Sdk::AdInfo&) {
    InterstitialHidden.Invoke();
}

void AdsManager::OnInterstitialDisplayFailed(const Engine::Sdk::AdError& error, bool fatal) {
    // Unlike a load failure, a failed display starts no new load here.
    if (fatal) InterstitialFatalError.Invoke();
    InterstitialDisplayFailed.Invoke();
    LogInterstitialFailure(error);
}

void AdsManager::OnRewardedAdLoaded(const Engine::Sdk::AdInfo&) {
    RewardedLoaded.Invoke();
}

void AdsManager::OnRewardedAdLoadFailed(const Engine::Sdk::AdError&, bool fatal) {
    // No reload is requested for rewarded ads, fatal or not; a new attempt needs a call to
    // LoadRewardedAd.
    if (fatal) RewardedFatalError.Invoke();
    RewardedLoadFailed.Invoke();
}

void AdsManager::OnRewardedAdHidden(const Engine::Sdk::AdInfo&) {
    RewardedHidden.Invoke();
}

void AdsManager::OnRewardedAdDisplayFailed(const Engine::Sdk::AdError&, bool fatal) {
    if (fatal) RewardedFatalError.Invoke();
    RewardedDisplayFailed.Invoke();
}

void AdsManager::OnRewardReceived(int amount, const Engine::Sdk::AdReward&, const Engine::Sdk::AdInfo&) {
    // Subscribers hear of the reward before the callback given to ShowRewardedAd runs. With no
    // callback pending, the test below is false and only the event is raised.
    RewardReceived.Invoke(amount);
    // A copy: the callback may ask for the next rewarded ad, which replaces it.
    if (std::function<void()> reward = _pendingReward) reward();
}

void AdsManager::OnAppOpenLoaded(const Engine::Sdk::AdInfo&) {
    AppOpenLoaded.Invoke();
}

void AdsManager::OnAppOpenLoadFailed(const Engine::Sdk::AdError&) {
    AppOpenLoadFailed.Invoke();
}

void AdsManager::OnAppOpenHidden(const Engine::Sdk::AdInfo&) {
    AppOpenHidden.Invoke();
}

void AdsManager::OnAppOpenDisplayFailed(const Engine::Sdk::AdError&) {
    AppOpenDisplayFailed.Invoke();
}

// ---- analytics

void AdsManager::LogInterstitialFailure(const Engine::Sdk::AdError& error) {
    // Failures that come before the application is initialised are not logged.
    if (!ApplicationServices::IsApplicationInitialized()) return;
    if (EventLogManager* eventLog = ApplicationServices::EventLog()) eventLog->LogAdInterstitialFailed(error);
}

// Builds one text-only parameter set and hands it to two receivers: the RevenuePaid subscribers
// and the event log.
void AdsManager::LogAdRevenue(const std::string& adUnitId, const Engine::Sdk::AdInfo& adInfo) {
    StringDictionary revenue;
    revenue[RevenueKeys::AdPlatform] = "mediation";
    revenue[RevenueKeys::AdNetwork] = adInfo.NetworkName;
    revenue[RevenueKeys::AdUnitId] = adUnitId;
    revenue[RevenueKeys::AdFormat] = adInfo.AdFormat;
    revenue[RevenueKeys::Revenue] = DoubleText(adInfo.Revenue);
    revenue[RevenueKeys::Currency] = "USD";
    // The figures are those of the latest show request of either kind, and 0 before the first.
    // Banner revenue carries them too, although showing a banner does not update them.
    revenue[RevenueKeys::PlaySeconds] = std::to_string(_totalPlaySeconds);
    revenue[RevenueKeys::BattlePlaySeconds] = std::to_string(_battlePlaySeconds);
    revenue[RevenueKeys::BattleSpeedIndex] = std::to_string(_battleSpeedIndex);
    if (RevenuePaid.Count() > 0) RevenuePaid.Invoke(RevenueEventName, revenue);

    EventLogManager* eventLog = ApplicationServices::EventLog();
    // Without an event log the subscribers above have still been served.
    if (!eventLog) return;
    const std::string& format = adInfo.AdFormat;
    // The format arrives as text and is compared with the SDK's own labels. Formats other than
    // these two, such as banners, reach only the RevenuePaid subscribers.
    if (format == Engine::Sdk::AdFormatLabel(Engine::Sdk::AdFormat::Interstitial))
        eventLog->LogAdInterstitial(InterstitialPlacementName, revenue);
    else if (format == Engine::Sdk::AdFormatLabel(Engine::Sdk::AdFormat::Rewarded))
        eventLog->LogAdReward(PlacementName(_currentPlacement), revenue);
}
