#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/Random.h"
#include "engine/sdk/IAdPresenter.h"
#include "engine/sdk/IAdsSdk.h"
#include "engine/sdk/SdkCallLog.h"
#include "engine/sdk/SdkDispatcher.h"

namespace Engine::Sdk {

struct LocalAdsSettings {
    bool InitSucceeds = true;
    SdkDelay InitDelay{1, 0.25};
    // Chance that a load fills, 0 to 1.
    double FillRate = 1.0;
    SdkDelay LoadDelay{1, 0.5};
    // From a show to the panel being up.
    SdkDelay DisplayDelay{1, 0.0};
    double AdDurationSeconds = 5.0;
    std::string NetworkName = "Local";
    double BannerRevenue = 0.0005;
    double MRecRevenue = 0.001;
    double InterstitialRevenue = 0.005;
    double RewardedRevenue = 0.01;
    double AppOpenRevenue = 0.004;
    AdReward Reward{"Reward", 1};
    // Fill draws use their own generator so they never shift the game's random sequence.
    std::uint32_t FillSeed = 1;
};

// How one scripted load ends.
struct AdLoadScript {
    bool Fills = true;
    AdError Error;
    std::string NetworkName;  // empty: the settings' network
    double Revenue = -1.0;    // below 0: the settings' revenue of the format
    std::optional<SdkDelay> Delay;

    static AdLoadScript Fill(double revenue = -1.0, std::string network = {}) {
        AdLoadScript s;
        s.Revenue = revenue;
        s.NetworkName = std::move(network);
        return s;
    }
    static AdLoadScript Fail(int code, std::string message = {}) {
        AdLoadScript s;
        s.Fills = false;
        s.Error = AdError{code, std::move(message)};
        return s;
    }
};

// The ads mediation SDK on the desktop and in tests. Loads fill by the settings' fill rate unless a script says
// otherwise; a shown full-screen ad goes to the presenter, which reports when it was watched to the end and when
// it was closed. Revenue is paid when an ad is displayed (a banner: the first time it is visible after a load).
class LocalAdsSdk : public IAdsSdk {
public:
    explicit LocalAdsSdk(LocalAdsSettings settings = {}, std::shared_ptr<IAdPresenter> presenter = nullptr);

    void SetVerboseLogging(bool enabled) override;
    void SetSdkKey(const std::string& key) override;
    void InitializeSdk() override;
    bool IsInitialized() const override { return _initialized; }
    void SetUserId(const std::string& userId) override;

    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void SetBannerPlacement(const std::string& adUnitId, const std::string& placement) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    Rect GetBannerLayout(const std::string& adUnitId) override;

    void CreateMRec(const std::string& adUnitId, float x, float y) override;
    void SetMRecPlacement(const std::string& adUnitId, const std::string& placement) override;
    void ShowMRec(const std::string& adUnitId) override;
    void HideMRec(const std::string& adUnitId) override;

    void LoadInterstitial(const std::string& adUnitId) override { Load(AdFormat::Interstitial, adUnitId); }
    bool IsInterstitialReady(const std::string& adUnitId) const override {
        return IsReady(AdFormat::Interstitial, adUnitId);
    }
    void ShowInterstitial(const std::string& adUnitId, const std::string& placement) override {
        Show(AdFormat::Interstitial, adUnitId, placement);
    }
    void LoadRewardedAd(const std::string& adUnitId) override { Load(AdFormat::Rewarded, adUnitId); }
    bool IsRewardedAdReady(const std::string& adUnitId) const override { return IsReady(AdFormat::Rewarded, adUnitId); }
    void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override {
        Show(AdFormat::Rewarded, adUnitId, placement);
    }
    void LoadAppOpenAd(const std::string& adUnitId) override { Load(AdFormat::AppOpen, adUnitId); }
    bool IsAppOpenAdReady(const std::string& adUnitId) const override { return IsReady(AdFormat::AppOpen, adUnitId); }
    void ShowAppOpenAd(const std::string& adUnitId, const std::string& placement) override {
        Show(AdFormat::AppOpen, adUnitId, placement);
    }

    void ShowMediationDebugger() override;

    // ---- test driver
    // The next loads of `format` end as scripted, in order, before the fill rate is asked again.
    void ScriptLoad(AdFormat format, AdLoadScript script);
    // The next show of a ready ad of `format` fails with `error`.
    void ScriptDisplayFailure(AdFormat format, AdError error);
    void ScriptInitialization(bool succeeds, SdkDelay delay = {});
    // Offline: every load fails with the no-network code.
    void SetOffline(bool offline) { _offline = offline; }
    void SetFillRate(double rate) { _settings.FillRate = rate; }
    // The player taps the ad of that unit that is on screen; false when none is.
    bool Click(AdFormat format, const std::string& adUnitId);
    bool IsBannerVisible(const std::string& adUnitId) const;
    bool IsShowingFullscreenAd() const { return _showing.has_value(); }

    const SdkCallLog& CallLog() const { return _calls; }
    const std::string& SdkKey() const { return _sdkKey; }
    const std::string& UserId() const { return _userId; }
    bool VerboseLogging() const { return _verbose; }
    IAdPresenter& Presenter() { return *_presenter; }
    const LocalAdsSettings& Settings() const { return _settings; }

private:
    enum class UnitState { Idle, Loading, Ready, Showing };
    struct Unit {
        AdFormat format = AdFormat::Banner;
        std::string id;
        UnitState state = UnitState::Idle;
        AdInfo info;
        int generation = 0;
        // banners and MRECs
        bool created = false;
        bool visible = false;
        bool revenuePaid = false;
        BannerPosition position = BannerPosition::BottomCenter;
        float x = 0.0f;
        float y = 0.0f;
        std::string placement;
        // a full-screen ad being shown
        bool displayed = false;
        bool closed = false;
    };
    using Key = std::pair<int, std::string>;

    Unit& UnitOf(AdFormat format, const std::string& adUnitId);
    const Unit* FindUnit(AdFormat format, const std::string& adUnitId) const;
    bool IsReady(AdFormat format, const std::string& adUnitId) const;
    void Load(AdFormat format, const std::string& adUnitId);
    void Show(AdFormat format, const std::string& adUnitId, const std::string& placement);
    void CreateView(AdFormat format, const std::string& adUnitId);
    void SetViewPlacement(AdFormat format, const std::string& adUnitId, const std::string& placement);
    void SetViewVisible(AdFormat format, const std::string& adUnitId, bool visible);
    void PayViewRevenueIfDue(Unit& unit);
    void OnWatchedToEnd(Key key, int generation);
    void OnClosed(Key key, int generation);
    double RevenueOf(AdFormat format) const;
    void Post(std::function<void()> fn, SdkDelay delay = {});
    void Verbose(const std::string& message) const;
    // Tells the presenter whether the banner is on screen now.
    void RefreshBannerView(const Unit& unit);
    static Rect BannerRect(const Unit& unit);

    LocalAdsSettings _settings;
    std::shared_ptr<IAdPresenter> _presenter;
    RandomGenerator _fillRng;
    SdkCallLog _calls;
    std::string _sdkKey;
    std::string _userId;
    bool _verbose = false;
    bool _initStarted = false;
    bool _initialized = false;
    bool _offline = false;
    std::map<Key, Unit> _units;
    std::map<int, std::deque<AdLoadScript>> _loadScripts;
    std::map<int, std::deque<AdError>> _displayFailures;
    std::optional<Key> _showing;
    std::shared_ptr<int> _life = std::make_shared<int>(0);
};

}  // namespace Engine::Sdk
