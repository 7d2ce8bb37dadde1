/*
 * Helpers for ad tests: a listener that turns each callback into a line of text, and settings that
 * make the local ads SDK answer quickly. A test can compare the recorded lines, in the order the
 * calls came, with the sequence it expects.
 */
#pragma once

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/sdk/LocalAdsSdk.h"
#include "framework/services/IAdEventListener.h"

namespace Testing {

// A listener that writes every call down as one line, e.g. "RewardedAdLoadFailed 204 fatal=0".
class RecordingAdListener : public BrelFramework::Fw::IAdEventListener {
public:
    using AdInfo = Engine::Sdk::AdInfo;
    using AdError = Engine::Sdk::AdError;

    void OnSdkInitialized(bool success) override { Add(fmt::format("SdkInitialized {}", success)); }
    void OnAdClicked(const std::string& unit, const AdInfo&) override { Add("AdClicked " + unit); }
    // The only callback that keeps something from AdInfo. The loaded and hidden lines name just
    // the kind of ad, so two units of one kind leave identical lines.
    void OnAdRevenuePaid(const std::string& unit, const AdInfo& info) override {
        Add(fmt::format("AdRevenuePaid {} {}", unit, info.AdFormat));
    }
    void OnError(const AdError& e) override { Add(fmt::format("Error {}", e.Code)); }
    void OnBannerLoaded(const AdInfo&) override { Add("BannerLoaded"); }
    void OnBannerLoadFailed(const AdError& e, bool fatal) override { Failed("BannerLoadFailed", e, fatal); }
    void OnMRecLoaded(const AdInfo&) override { Add("MRecLoaded"); }
    void OnMRecLoadFailed(const AdError& e, bool fatal) override { Failed("MRecLoadFailed", e, fatal); }
    void OnInterstitialLoaded(const AdInfo&) override { Add("InterstitialLoaded"); }
    void OnInterstitialLoadFailed(const AdError& e, bool fatal) override { Failed("InterstitialLoadFailed", e, fatal); }
    void OnInterstitialHidden(const AdInfo&) override { Add("InterstitialHidden"); }
    void OnInterstitialDisplayFailed(const AdError& e, bool fatal) override {
        Failed("InterstitialDisplayFailed", e, fatal);
    }
    void OnRewardedAdLoaded(const AdInfo&) override { Add("RewardedAdLoaded"); }
    void OnRewardedAdLoadFailed(const AdError& e, bool fatal) override { Failed("RewardedAdLoadFailed", e, fatal); }
    void OnRewardedAdHidden(const AdInfo&) override { Add("RewardedAdHidden"); }
    void OnRewardedAdDisplayFailed(const AdError& e, bool fatal) override {
        Failed("RewardedAdDisplayFailed", e, fatal);
    }
    // Only the amount is written; the reward and ad details are dropped.
    void OnRewardReceived(int amount, const Engine::Sdk::AdReward&, const AdInfo&) override {
        Add(fmt::format("RewardReceived {}", amount));
    }
    void OnAppOpenLoaded(const AdInfo&) override { Add("AppOpenLoaded"); }
    // The app open failures come without a fatal flag, so their lines end after the code.
    void OnAppOpenLoadFailed(const AdError& e) override { Add(fmt::format("AppOpenLoadFailed {}", e.Code)); }
    void OnAppOpenHidden(const AdInfo&) override { Add("AppOpenHidden"); }
    void OnAppOpenDisplayFailed(const AdError& e) override { Add(fmt::format("AppOpenDisplayFailed {}", e.Code)); }

    // Grows in call order and is never emptied here; a test that checks one phase at a time clears
    // it between phases.
    std::vector<std::string> calls;

private:
    void Add(std::string line) { calls.push_back(std::move(line)); }
    // Shared form of the failures that carry a fatal flag. fmt writes a bool as a word, so code
    // 204 with fatal unset ends in "204 fatal=false"; expected strings must match that exactly.
    void Failed(const char* what, const AdError& e, bool fatal) {
        Add(fmt::format("{} {} fatal={}", what, e.Code, fatal));
    }
};

// Local ads that answer in the next frame, without real-time delays, and show ads for `adSeconds`.
inline Engine::Sdk::LocalAdsSettings QuickAds(double adSeconds = 1.0) {
    Engine::Sdk::LocalAdsSettings s;
    s.InitDelay = {1, 0.0};
    s.LoadDelay = {1, 0.0};
    s.DisplayDelay = {1, 0.0};
    // The one duration a caller chooses; settings not assigned here keep their defaults.
    s.AdDurationSeconds = adSeconds;
    return s;
}

}  // namespace Testing
