/*
 * Drives the ads SDK through its callbacks. InitializeSdk subscribes to the SDK's initialisation
 * event, whose handler subscribes to the events of the five formats and requests the first ads;
 * from then on each callback updates the counters of its format, tells the listener and, for
 * interstitial and rewarded ads, starts the next load. The counters are the shared state: failures
 * set the length of the back-off, network errors decide whether a failure is fatal, and a
 * successful load clears both. Waits run as detached coroutines that hold a plain pointer to the
 * client and a weak reference to its life token, which they check after waking and before using
 * the client again.
 */
#include "framework/services/MaxAdsClient.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/async/Async.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/sdk/SdkRegistry.h"
#include "framework/core/ProjectSettings.h"
#include "framework/services/AdjustSDK.h"

namespace BrelFramework::Fw {

namespace {

using Engine::Sdk::AdError;
using Engine::Sdk::AdFormat;
using Engine::Sdk::AdInfo;
using Engine::Sdk::AdReward;

constexpr const char* kAdPlatform = "mediation";

// Reads the settings on each call, so nothing is cached here. Gives an empty id when there are no
// settings or the format is app-open.
std::string UnitIdOf(AdFormat format) {
    const std::shared_ptr<ProjectSettings> settings = ProjectSettings::Instance();
    if (!settings) return {};
    switch (format) {
        case AdFormat::Banner:
            return settings->MaxSdkBannerAdUnitId();
        case AdFormat::MRec:
            return settings->MaxSdkMRecAdUnitId();
        case AdFormat::Interstitial:
            return settings->MaxSdkInterstitialAdUnitId();
        case AdFormat::Rewarded:
            return settings->MaxSdkRewardAdUnitId();
        case AdFormat::AppOpen:
            break;  // the client loads no app-open ads of its own
    }
    return {};
}

const char* FormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::MRec:
            return "MREC";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded ad";
        case AdFormat::AppOpen:
            return "app-open ad";
    }
    return "ad";
}

}  // namespace

MaxAdsClient::MaxAdsClient() = default;

// The SDK's events hold callbacks that capture this object, so each one has to be removed before
// the object goes. Coroutines still waiting are not cancelled here; they find the life token
// expired when they wake and stop.
MaxAdsClient::~MaxAdsClient() {
    // Null as long as InitializeSdk never got as far as subscribing, and then there is nothing to
    // remove.
    if (!_subscribedSdk) return;
    _subscribedSdk->SdkInitialized.Remove(_initializedSubscription);
    for (const Subscription& s : _subscriptions) {
        Engine::Sdk::AdFormatEvents& events = _subscribedSdk->EventsOf(s.format);
        events.Loaded.Remove(s.loaded);
        events.LoadFailed.Remove(s.loadFailed);
        events.DisplayFailed.Remove(s.displayFailed);
        events.Clicked.Remove(s.clicked);
        events.Hidden.Remove(s.hidden);
        events.RevenuePaid.Remove(s.revenuePaid);
        events.RewardReceived.Remove(s.rewardReceived);
    }
}

// A missing fill is not in this set: it counts as a failure and lengthens the back-off, but never
// brings a format closer to the fatal limit.
bool MaxAdsClient::IsNetworkError(int code) {
    using namespace Engine::Sdk::AdErrorCode;
    return code == NetworkError || code == NetworkTimeout || code == NoNetwork || code == DontKeepActivitiesEnabled;
}

std::string MaxAdsClient::ErrorCodeName(int code) {
    using namespace Engine::Sdk::AdErrorCode;
    switch (code) {
        case Unspecified:
            return "Unspecified";
        case NoFill:
            return "NoFill";
        case NotInitialized:
            return "NotInitialized";
        case FullscreenAdAlreadyShowing:
            return "FullscreenAdAlreadyShowing";
        case FullscreenAdNotReady:
            return "FullscreenAdNotReady";
        case NetworkError:
            return "NetworkError";
        case NetworkTimeout:
            return "NetworkTimeout";
        case NoNetwork:
            return "NoNetwork";
        case DontKeepActivitiesEnabled:
            return "DontKeepActivitiesEnabled";
        default:
            return std::to_string(code);
    }
}

// Once subscribed, the client stays with the same SDK object, so callbacks are added to and
// removed from the one it started with. Before that, calls go to whatever the registry holds.
Engine::Sdk::IAdsSdk& MaxAdsClient::Sdk() const {
    return _subscribedSdk ? *_subscribedSdk : Engine::Sdk::SdkRegistry::Get().Ads();
}

// Returns a reference to the live counters, so callers change them in place. App-open has its own
// slot, which gives every format something valid to refer to.
MaxAdsClient::Counters& MaxAdsClient::CountersOf(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return _banner;
        case AdFormat::MRec:
            return _mrec;
        case AdFormat::Interstitial:
            return _interstitial;
        case AdFormat::Rewarded:
            return _rewarded;
        case AdFormat::AppOpen:
            break;
    }
    return _appOpen;
}

// Can be called again: the limits, logging switch and key are applied anew, while the subscription
// is made once. Limits set earlier through SetRetryLimit or SetFatalErrorLimit are overwritten by
// those of the settings.
void MaxAdsClient::InitializeSdk(bool consent) {
    _consentGranted = consent;
    const std::shared_ptr<ProjectSettings> settings = ProjectSettings::Instance();
    if (!settings) throw std::runtime_error("MaxAdsClient: no project settings to start the ads SDK with");
    // A setting of 0 or less becomes 1, which means that the first failed load is already reported
    // and held instead of retried.
    _retryLimit = std::max(settings->maxSdkRetryLimit, 1);
    _fatalErrorLimit = std::max(settings->maxSdkFatalErrorLimit, 1);
    Engine::Sdk::IAdsSdk& sdk = Engine::Sdk::SdkRegistry::Get().Ads();
    // The SDK reports its initialisation once; a second start must not register every callback twice.
    if (!_subscribedSdk) {
        // The subscription is in place before the SDK is started below, so the initialisation
        // event cannot be missed.
        _subscribedSdk = &sdk;
        _initializedSubscription = sdk.SdkInitialized.Add(
            [this](const Engine::Sdk::AdsSdkConfiguration& configuration) { RegisterAdCallbacks(configuration); });
    }
    sdk.SetVerboseLogging(settings->maxSdkVerboseLogging);
    sdk.SetSdkKey(settings->maxSdkKey);
    sdk.InitializeSdk();
}

void MaxAdsClient::RegisterAdCallbacks(const Engine::Sdk::AdsSdkConfiguration& configuration) {
    // A repeated initialisation event would otherwise subscribe to every format again and deliver
    // each ad event twice.
    if (_sdkInitialized) return;
    // Subscribing comes before the first loads, so that their results, even immediate ones, reach
    // the client.
    for (AdFormat format :
         {AdFormat::Banner, AdFormat::MRec, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen})
        Subscribe(format);
    LoadInterstitial();
    LoadRewardedAd();
    CreateBanner(AdViewPosition::BottomCenter, {});
    Engine::Log::Info(fmt::format("MaxAdsClient: the ads SDK has initialised (success: {})",
                                  configuration.IsSuccessfullyInitialized));
    // Stored before the listener is called, so that a listener asking IsSdkInitializedSuccessfully
    // from its callback gets the right answer.
    _isSdkInitializedSuccessfully = configuration.IsSuccessfullyInitialized;
    if (_listener) _listener->OnSdkInitialized(_isSdkInitializedSuccessfully);
    _sdkInitialized = true;
}

// Binds the events of one format to the shared handlers. The lambdas capture the format because
// the handlers choose counters and listener methods by it, not by the ad unit id. Each id returned
// by Add is kept, since the destructor needs it to remove that callback.
void MaxAdsClient::Subscribe(AdFormat format) {
    Engine::Sdk::AdFormatEvents& events = Sdk().EventsOf(format);
    Subscription s{format, 0, 0, 0, 0, 0, 0, 0};
    s.loaded = events.Loaded.Add([this, format](const std::string&, const AdInfo& info) { OnLoaded(format, info); });
    s.loadFailed = events.LoadFailed.Add(
        [this, format](const std::string&, const AdError& error) { OnLoadFailed(format, error); });
    s.displayFailed = events.DisplayFailed.Add(
        [this, format](const std::string&, const AdError& error, const AdInfo&) { OnDisplayFailed(format, error); });
    s.clicked = events.Clicked.Add([this](const std::string& unit, const AdInfo& info) { OnClicked(unit, info); });
    s.hidden = events.Hidden.Add([this, format](const std::string&, const AdInfo& info) { OnHidden(format, info); });
    s.revenuePaid =
        events.RevenuePaid.Add([this](const std::string& unit, const AdInfo& info) { OnRevenuePaid(unit, info); });
    s.rewardReceived = events.RewardReceived.Add(
        [this](const std::string&, const AdReward& reward, const AdInfo& info) { OnRewardReceived(reward, info); });
    _subscriptions.push_back(s);
}

void MaxAdsClient::SetListener(IAdEventListener* listener) {
    _listener = listener;
    // A listener set after initialisation has missed the event, so it is given the stored result
    // here.
    if (_sdkInitialized && _listener) _listener->OnSdkInitialized(_isSdkInitializedSuccessfully);
}

void MaxAdsClient::SetRetryLimit(int limit) {
    _retryLimit = std::max(limit, 1);
}

void MaxAdsClient::SetFatalErrorLimit(int limit) {
    _fatalErrorLimit = std::max(limit, 1);
}

// ---- requests

void MaxAdsClient::LoadInterstitial() {
    // First loads, retries and reloads all come through this method, so the hold after a final
    // failure applies to each of them. LoadRewardedAd works the same way.
    if (DeferWhileHeld(AdFormat::Interstitial)) return;
    const std::string unit = UnitIdOf(AdFormat::Interstitial);
    Engine::Log::Info("MaxAdsClient: loading an interstitial of unit '" + unit + "'");
    Sdk().LoadInterstitial(unit);
}

bool MaxAdsClient::IsInterstitialReady() const {
    return Sdk().IsInterstitialReady(UnitIdOf(AdFormat::Interstitial));
}

void MaxAdsClient::ShowInterstitial(const std::string& placement) {
    if (!IsInterstitialReady()) return;
    Sdk().ShowInterstitial(UnitIdOf(AdFormat::Interstitial), placement);
}

void MaxAdsClient::LoadRewardedAd() {
    if (DeferWhileHeld(AdFormat::Rewarded)) return;
    Sdk().LoadRewardedAd(UnitIdOf(AdFormat::Rewarded));
}

bool MaxAdsClient::IsRewardedAdReady() const {
    return Sdk().IsRewardedAdReady(UnitIdOf(AdFormat::Rewarded));
}

void MaxAdsClient::ShowRewardedAd(const std::string& placement) {
    if (!IsRewardedAdReady()) return;
    Sdk().ShowRewardedAd(UnitIdOf(AdFormat::Rewarded), placement);
}

void MaxAdsClient::CreateBanner(AdViewPosition position, const std::string& placement) {
    const std::string unit = UnitIdOf(AdFormat::Banner);
    // The cast carries the number over unchanged, so the values of AdViewPosition must stay equal
    // to those of the SDK's enum.
    Sdk().CreateBanner(unit, static_cast<Engine::Sdk::BannerPosition>(position));
    Sdk().SetBannerPlacement(unit, placement);
}

void MaxAdsClient::ShowBanner() {
    Sdk().ShowBanner(UnitIdOf(AdFormat::Banner));
}

void MaxAdsClient::HideBanner() {
    Sdk().HideBanner(UnitIdOf(AdFormat::Banner));
}

Engine::Rect MaxAdsClient::GetBannerLayout() {
    try {
        return Sdk().GetBannerLayout(UnitIdOf(AdFormat::Banner));
    } catch (const std::exception& e) {
        Engine::Log::Warning(std::string("MaxAdsClient: no banner layout: ") + e.what());
        return {};
    }
}

void MaxAdsClient::CreateMRec(float x, float y, const std::string& placement) {
    const std::string unit = UnitIdOf(AdFormat::MRec);
    Sdk().CreateMRec(unit, x, y);
    Sdk().SetMRecPlacement(unit, placement);
}

void MaxAdsClient::SetUserId(const std::string& id) {
    Sdk().SetUserId(id);
}

void MaxAdsClient::ShowMediationDebugger() {
    Sdk().ShowMediationDebugger();
}

// ---- SDK callbacks

void MaxAdsClient::OnLoaded(AdFormat format, const AdInfo& adInfo) {
    // Clears the whole record: both counts, the hold and the number of a waiting deferred load. A
    // deferred load still asleep then finds that its number no longer matches and does nothing,
    // and the next failure starts again from the shortest wait.
    if (format != AdFormat::AppOpen) CountersOf(format) = Counters{};
    if (!_listener) return;
    switch (format) {
        case AdFormat::Banner:
            return _listener->OnBannerLoaded(adInfo);
        case AdFormat::MRec:
            return _listener->OnMRecLoaded(adInfo);
        case AdFormat::Interstitial:
            return _listener->OnInterstitialLoaded(adInfo);
        case AdFormat::Rewarded:
            return _listener->OnRewardedAdLoaded(adInfo);
        case AdFormat::AppOpen:
            return _listener->OnAppOpenLoaded(adInfo);
    }
}

// Splits the failures three ways. Interstitial and rewarded loads go to the retry coroutine, which
// does its own counting and reporting; app-open failures are only logged and forwarded; banner and
// MREC failures are counted and reported each time, with no reload from here.
void MaxAdsClient::OnLoadFailed(AdFormat format, const AdError& error) {
    switch (format) {
        case AdFormat::Interstitial:
        case AdFormat::Rewarded:
            RetryLoadAsync(this, _life, format, error).Forget();
            return;
        case AdFormat::AppOpen:
            Engine::Log::Info(std::string("MaxAdsClient: app-open ad load failed, ") + error.ToString());
            if (_listener) _listener->OnAppOpenLoadFailed(error);
            return;
        case AdFormat::Banner:
        case AdFormat::MRec:
            break;
    }
    Engine::Log::Info(fmt::format("MaxAdsClient: {} load failed, {}", FormatName(format), error.ToString()));
    Counters& counters = CountersOf(format);
    ++counters.failures;
    if (IsNetworkError(error.Code)) ++counters.networkErrors;
    // With a limit of 5, four network errors and one missing fill make five failures but are not
    // fatal; one more network error is.
    const bool fatal = counters.networkErrors >= _fatalErrorLimit;
    if (!_listener) return;
    if (format == AdFormat::Banner)
        _listener->OnBannerLoadFailed(error, fatal);
    else
        _listener->OnMRecLoadFailed(error, fatal);
}

// Handles one failed full-screen load. Below the retry limit it waits and loads again without
// telling the listener; from the limit on it sets a hold, reports the failure and ends. The error
// is taken by value because the coroutine can outlive the callback that delivered it.
Engine::Task<void> MaxAdsClient::RetryLoadAsync(MaxAdsClient* self, std::weak_ptr<int> life, AdFormat format,
                                                AdError error) {
    Engine::Log::Info(fmt::format("MaxAdsClient: {} load failed, {}", FormatName(format), error.ToString()));
    Counters& counters = self->CountersOf(format);
    ++counters.failures;
    if (IsNetworkError(error.Code)) ++counters.networkErrors;
    // Game time on purpose: a paused game does not hammer the ad network.
    const double seconds = static_cast<double>(1 << std::min(counters.failures, MaxRetryExponent));
    if (counters.failures >= self->_retryLimit) {
        // The back-off goes on past the limit: whoever loads again (the ads manager does at once) waits for it,
        // so a format without fill fails, and is reported, once per step rather than on every attempt.
        counters.heldUntil = Engine::Time::TimeAsDouble() + seconds;
        const bool fatal = counters.networkErrors >= self->_fatalErrorLimit;
        if (IAdEventListener* listener = self->_listener) {
            if (format == AdFormat::Interstitial)
                listener->OnInterstitialLoadFailed(error, fatal);
            else
                listener->OnRewardedAdLoadFailed(error, fatal);
        }
        co_return;
    }
    auto wait = Engine::Async::Delay(seconds, Engine::DelayType::Scaled);
    co_await wait;
    // The client may have been destroyed during the wait, so self must not be touched before this
    // check.
    if (life.expired()) co_return;
    if (format == AdFormat::Interstitial)
        self->LoadInterstitial();
    else
        self->LoadRewardedAd();
}

// Decides whether a requested load may go out now. While a hold lasts, the first request starts
// one deferred load and later ones join it; the caller gets true and must not contact the SDK.
bool MaxAdsClient::DeferWhileHeld(AdFormat format) {
    Counters& counters = CountersOf(format);
    // With a hold until 132 s and a game time of 102.5 s, 29.5 s are left. The idle value of -1
    // gives a negative result, so the load goes ahead.
    const double left = counters.heldUntil - Engine::Time::TimeAsDouble();
    if (left <= 0.0) return false;
    if (counters.deferredLoad == 0) {
        // Numbers are not reused. If load 1 is cleared by a success and a later hold starts load
        // 2, the first one wakes, sees 2 instead of 1 and leaves the newer wait alone.
        counters.deferredLoad = ++_nextDeferredLoad;
        DeferredLoadAsync(this, _life, format, left, counters.deferredLoad).Forget();
    }
    return true;
}

Engine::Task<void> MaxAdsClient::DeferredLoadAsync(MaxAdsClient* self, std::weak_ptr<int> life, AdFormat format,
                                                   double seconds, int id) {
    auto wait = Engine::Async::Delay(seconds, Engine::DelayType::Scaled);
    co_await wait;
    if (life.expired()) co_return;
    Counters& counters = self->CountersOf(format);
    // A load that succeeded meanwhile cleared the counters and this wait with them.
    if (counters.deferredLoad != id) co_return;
    // Both fields are reset before the load below: that load passes through DeferWhileHeld again,
    // and a hold with a little time left would put it off once more. The failure count stays, so
    // another failure continues at the next back-off step.
    counters.deferredLoad = 0;
    counters.heldUntil = -1.0;
    if (format == AdFormat::Interstitial)
        self->LoadInterstitial();
    else
        self->LoadRewardedAd();
}

void MaxAdsClient::OnDisplayFailed(AdFormat format, const AdError& error) {
    if (format == AdFormat::AppOpen) {
        if (_listener) _listener->OnAppOpenDisplayFailed(error);
        return;
    }
    // Banner and MREC display failures are dropped: they are neither counted nor forwarded.
    if (format != AdFormat::Interstitial && format != AdFormat::Rewarded) return;
    Counters& counters = CountersOf(format);
    // Adds to the same count as the load failures of this format, but leaves the failure count
    // alone, so a failed display does not lengthen the back-off.
    if (IsNetworkError(error.Code)) ++counters.networkErrors;
    // Display failures are fatal only past the limit, load failures from it: both as the mediation layer has it.
    const bool fatal = counters.networkErrors > _fatalErrorLimit;
    if (format == AdFormat::Interstitial) {
        if (_listener) _listener->OnInterstitialDisplayFailed(error, fatal);
        // The ad that failed to show is replaced by a new request, made after the listener has
        // heard of the failure. It still respects a hold.
        LoadInterstitial();
    } else {
        if (_listener) _listener->OnRewardedAdDisplayFailed(error, fatal);
        LoadRewardedAd();
    }
}

// Closing an interstitial or rewarded ad requests the next one, so that it can be ready before it
// is needed. The listener is called first. App-open ads are only reported, since this client does
// not load them.
void MaxAdsClient::OnHidden(AdFormat format, const AdInfo& adInfo) {
    switch (format) {
        case AdFormat::Interstitial:
            if (_listener) _listener->OnInterstitialHidden(adInfo);
            LoadInterstitial();
            return;
        case AdFormat::Rewarded:
            if (_listener) _listener->OnRewardedAdHidden(adInfo);
            LoadRewardedAd();
            return;
        case AdFormat::AppOpen:
            if (_listener) _listener->OnAppOpenHidden(adInfo);
            return;
        case AdFormat::Banner:
        case AdFormat::MRec:
            return;
    }
}

void MaxAdsClient::OnRewardReceived(const AdReward& reward, const AdInfo& adInfo) {
    // The amount is passed separately as well as inside the reward; both come from the same
    // object.
    if (_listener) _listener->OnRewardReceived(reward.Amount, reward, adInfo);
}

// The click goes to analytics whether or not a listener is set.
void MaxAdsClient::OnClicked(const std::string& adUnitId, const AdInfo& adInfo) {
    if (_listener) _listener->OnAdClicked(adUnitId, adInfo);
    using Engine::Sdk::AnalyticsParameter;
    Engine::Sdk::SdkRegistry::Get().Analytics().LogEvent("ad_click",
                                                         {AnalyticsParameter::Text("ad_platform", kAdPlatform),
                                                          AnalyticsParameter::Text("ad_source", adInfo.NetworkName),
                                                          AnalyticsParameter::Text("ad_unit_name", adInfo.AdUnitId),
                                                          AnalyticsParameter::Text("ad_format", adInfo.AdFormat)});
}

// Each paid impression goes to three places in turn: the listener if there is one, an analytics
// event with the revenue as a number in USD, and attribution. The last two do not depend on a
// listener.
void MaxAdsClient::OnRevenuePaid(const std::string& adUnitId, const AdInfo& adInfo) {
    if (_listener) _listener->OnAdRevenuePaid(adUnitId, adInfo);
    using Engine::Sdk::AnalyticsParameter;
    Engine::Sdk::SdkRegistry::Get().Analytics().LogEvent(
        "ad_impression",
        {AnalyticsParameter::Text("ad_platform", kAdPlatform),
         AnalyticsParameter::Text("ad_source", adInfo.NetworkName),
         AnalyticsParameter::Text("ad_unit_name", adInfo.AdUnitId),
         AnalyticsParameter::Text("ad_format", adInfo.AdFormat), AnalyticsParameter::Number("value", adInfo.Revenue),
         AnalyticsParameter::Text("currency", "USD")});
    AdjustSDK::TrackAdRevenue(adInfo);
}

}  // namespace BrelFramework::Fw
