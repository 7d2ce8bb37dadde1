/*
 * Simulates an ads mediation SDK locally, keeping one Unit of state for each pair of format and ad
 * unit id. Calls change that state at once, while their events are raised later from posted
 * lambdas. Those lambdas look the unit up again by key, and most compare a saved generation, so an
 * answer to a replaced load or an earlier show is dropped. Full-screen units go from Idle through
 * Loading, Ready and Showing back to Idle, with one on screen at a time; banners and MRECs stay
 * Ready and are shown or hidden. Scripted outcomes let a test choose how loads and displays end.
 */
#include "engine/sdk/LocalAdsSdk.h"

#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/sdk/HeadlessAdPresenter.h"

namespace Engine::Sdk {

namespace {
bool IsFullscreen(AdFormat f) {
    return f == AdFormat::Interstitial || f == AdFormat::Rewarded || f == AdFormat::AppOpen;
}
}  // namespace

// A null presenter is replaced by a headless one, so _presenter can be called without a check. The
// seed is read from the member because the parameter has already been moved from, which requires
// _settings to be declared before _fillRng.
LocalAdsSdk::LocalAdsSdk(LocalAdsSettings settings, std::shared_ptr<IAdPresenter> presenter)
    : _settings(std::move(settings)),
      _presenter(presenter ? std::move(presenter) : std::make_shared<HeadlessAdPresenter>()),
      _fillRng(_settings.FillSeed) {}

void LocalAdsSdk::Post(std::function<void()> fn, SdkDelay delay) {
    SdkDispatcher::Get().Post(_life, std::move(fn), delay);
}

void LocalAdsSdk::Verbose(const std::string& message) const {
    if (_verbose) Log::Info("Ads SDK: " + message);
}

void LocalAdsSdk::SetVerboseLogging(bool enabled) {
    _calls.Record("SetVerboseLogging", {enabled ? "true" : "false"});
    _verbose = enabled;
}

void LocalAdsSdk::SetSdkKey(const std::string& key) {
    // Records a placeholder in place of the key, which keeps the key out of the call log.
    _calls.Record("SetSdkKey", {SdkCallLog::Secret});
    _sdkKey = key;
}

void LocalAdsSdk::InitializeSdk() {
    _calls.Record("InitializeSdk");
    if (_initStarted) return;  // the SDK initialises once and reports once
    _initStarted = true;
    // Settled at the time of the call: an empty key makes initialisation fail even when the
    // settings ask for success, and a key set afterwards does not change the result.
    const bool succeeds = _settings.InitSucceeds && !_sdkKey.empty();
    if (_sdkKey.empty()) Log::Error("Ads SDK: initialised without an SDK key");
    Post(
        [this, succeeds] {
            // Set before the event, so a handler of SdkInitialized can already start loads that
            // pass the initialisation check.
            _initialized = succeeds;
            Verbose(succeeds ? "initialised" : "initialisation failed");
            SdkInitialized.Invoke(AdsSdkConfiguration{succeeds});
        },
        _settings.InitDelay);
}

void LocalAdsSdk::SetUserId(const std::string& userId) {
    _calls.Record("SetUserId", {SdkCallLog::Secret});
    _userId = userId;
}

// Finds the unit or creates it. The id and format are written here because the posted lambdas read
// them back from the unit, including for a show of an ad that was never loaded.
LocalAdsSdk::Unit& LocalAdsSdk::UnitOf(AdFormat format, const std::string& adUnitId) {
    Unit& u = _units[Key{static_cast<int>(format), adUnitId}];
    u.format = format;
    u.id = adUnitId;
    return u;
}

// Looks up without inserting, so queries leave no empty units behind.
const LocalAdsSdk::Unit* LocalAdsSdk::FindUnit(AdFormat format, const std::string& adUnitId) const {
    auto it = _units.find(Key{static_cast<int>(format), adUnitId});
    return it == _units.end() ? nullptr : &it->second;
}

bool LocalAdsSdk::IsReady(AdFormat format, const std::string& adUnitId) const {
    const Unit* u = FindUnit(format, adUnitId);
    return u && u->state == UnitState::Ready;
}

double LocalAdsSdk::RevenueOf(AdFormat format) const {
    switch (format) {
        case AdFormat::Banner:
            return _settings.BannerRevenue;
        case AdFormat::MRec:
            return _settings.MRecRevenue;
        case AdFormat::Interstitial:
            return _settings.InterstitialRevenue;
        case AdFormat::Rewarded:
            return _settings.RewardedRevenue;
        case AdFormat::AppOpen:
            return _settings.AppOpenRevenue;
    }
    return 0.0;
}

// Settles the outcome now and delivers it after the delay. Banner and MREC loads come from
// CreateView and are not recorded under a load name, since their create call already is.
void LocalAdsSdk::Load(AdFormat format, const std::string& adUnitId) {
    const char* label = AdFormatLabel(format);
    if (IsFullscreen(format)) _calls.Record(std::string("Load:") + label, {adUnitId});
    Unit& unit = UnitOf(format, adUnitId);
    // A unit that is loading, loaded or on screen ignores further loads, as the real SDK does.
    if (IsFullscreen(format) && unit.state != UnitState::Idle) return;

    // The outcome is settled when the load is asked, so a script or an offline switch applies to the loads
    // asked after it.
    AdLoadScript outcome;
    auto& scripts = _loadScripts[static_cast<int>(format)];
    // The order of the cases is the precedence. Before initialisation a load fails without using
    // up a script; after it, a script wins over the offline switch and the empty id check.
    if (!_initialized) {
        outcome = AdLoadScript::Fail(AdErrorCode::NotInitialized, "SDK not initialised");
    } else if (!scripts.empty()) {
        outcome = std::move(scripts.front());
        scripts.pop_front();
    } else if (_offline) {
        outcome = AdLoadScript::Fail(AdErrorCode::NoNetwork, "No network");
    } else if (adUnitId.empty()) {
        outcome = AdLoadScript::Fail(AdErrorCode::Unspecified, "Empty ad unit id");
    } else {
        const double rate = std::clamp(_settings.FillRate, 0.0, 1.0);
        // A draw of 0.3 against a rate of 0.5 fills, while a draw of 0.5 does not. Only this
        // branch draws, so scripted and offline loads do not shift the seeded sequence.
        if (!(_fillRng.NextDouble() < rate)) outcome = AdLoadScript::Fail(AdErrorCode::NoFill, "No fill");
    }

    unit.state = UnitState::Loading;
    unit.revenuePaid = false;
    // Gives this load its own number. When a banner is created again before its first load has
    // answered, the first answer finds a newer number and is dropped.
    const int generation = ++unit.generation;
    const Key key{static_cast<int>(format), adUnitId};
    Post(
        [this, key, generation, outcome] {
            Unit& u = _units[key];
            if (u.generation != generation) return;  // replaced by a newer banner
            AdFormatEvents& events = EventsOf(u.format);
            if (outcome.Fills) {
                u.state = UnitState::Ready;
                u.info = AdInfo{u.id, outcome.NetworkName.empty() ? _settings.NetworkName : outcome.NetworkName,
                                AdFormatLabel(u.format), u.placement, 0.0};
                // A negative scripted revenue means unset and falls back to the format's setting;
                // a scripted 0 is kept as 0.
                u.info.Revenue = outcome.Revenue >= 0.0 ? outcome.Revenue : RevenueOf(u.format);
                Verbose(fmt::format("{} loaded", u.info.AdFormat));
                // Listeners get a copy with zero revenue, while the unit keeps the real amount for
                // the later RevenuePaid event.
                AdInfo loaded = u.info;
                loaded.Revenue = 0.0;
                events.Loaded.Invoke(u.id, loaded);
                // Covers a view that was shown before its load finished. If a Loaded handler has
                // just shown it, the revenuePaid flag prevents a second payment.
                if (!IsFullscreen(u.format)) PayViewRevenueIfDue(u);
                RefreshBannerView(u);
            } else {
                u.state = UnitState::Idle;
                Verbose(fmt::format("{} load failed, {}", AdFormatLabel(u.format), outcome.Error.ToString()));
                events.LoadFailed.Invoke(u.id, outcome.Error);
                RefreshBannerView(u);
            }
        },
        outcome.Delay.value_or(_settings.LoadDelay));
}

// Refuses the show or reserves the screen at once; the events follow in posts. The checks run in
// order, so a scripted display failure is used up only by an ad that was ready and could have been
// shown.
void LocalAdsSdk::Show(AdFormat format, const std::string& adUnitId, const std::string& placement) {
    _calls.Record(std::string("Show:") + AdFormatLabel(format), {adUnitId, placement});
    Unit& unit = UnitOf(format, adUnitId);
    const Key key{static_cast<int>(format), adUnitId};

    auto fail = [this, key](AdError error) {
        Post([this, key, error] {
            Unit& u = _units[key];
            // A unit that never loaded has a blank record, so the id and format are filled in for
            // the event.
            AdInfo info = u.info;
            info.AdUnitId = u.id;
            info.AdFormat = AdFormatLabel(u.format);
            Verbose(fmt::format("{} display failed, {}", info.AdFormat, error.ToString()));
            EventsOf(u.format).DisplayFailed.Invoke(u.id, error, info);
        });
    };
    if (_showing) return fail(AdError{AdErrorCode::FullscreenAdAlreadyShowing, "Another ad is showing"});
    if (unit.state != UnitState::Ready) return fail(AdError{AdErrorCode::FullscreenAdNotReady, "Ad not ready"});
    auto& failures = _displayFailures[static_cast<int>(format)];
    if (!failures.empty()) {
        const AdError error = failures.front();
        failures.pop_front();
        unit.state = UnitState::Idle;  // a failed ad is spent
        return fail(error);
    }

    unit.state = UnitState::Showing;
    unit.info.Placement = placement;
    unit.displayed = false;
    unit.closed = false;
    // Separates this presentation from earlier ones, so late callbacks for an older show of the
    // same unit are ignored.
    const int generation = ++unit.generation;
    // Taken before the display delay, so a second show asked during that delay already fails as
    // "another ad is showing". It is released just before Hidden is raised.
    _showing = key;
    Post(
        [this, key, generation] {
            Unit& u = _units[key];
            if (u.generation != generation) return;
            u.displayed = true;
            AdFormatEvents& events = EventsOf(u.format);
            Verbose(fmt::format("{} displayed", u.info.AdFormat));
            AdInfo shown = u.info;
            shown.Revenue = 0.0;
            events.Displayed.Invoke(u.id, shown);
            events.RevenuePaid.Invoke(u.id, u.info);
            AdPresentation presentation{u.format, u.id, u.info.Placement, u.info.NetworkName,
                                        _settings.AdDurationSeconds};
            // The presenter is shared and may outlive this object. The callbacks test the token
            // first, so they do not touch `this` once it is gone.
            std::weak_ptr<int> life = _life;
            _presenter->Present(
                presentation,
                [this, life, key, generation] {
                    if (!life.expired()) OnWatchedToEnd(key, generation);
                },
                [this, life, key, generation] {
                    if (!life.expired()) OnClosed(key, generation);
                });
        },
        _settings.DisplayDelay);
}

// Pays a reward only for rewarded ads still open when they reach their end. The post checks the
// generation but not `closed`, so a reward already earned survives the player closing the panel
// before the post runs.
void LocalAdsSdk::OnWatchedToEnd(Key key, int generation) {
    Unit& u = _units[key];
    if (u.generation != generation || u.closed || u.format != AdFormat::Rewarded) return;
    const AdReward reward = _settings.Reward;
    Post([this, key, generation, reward] {
        Unit& unit = _units[key];
        if (unit.generation != generation) return;
        Verbose("reward received");
        Rewarded.RewardReceived.Invoke(unit.id, reward, unit.info);
    });
}

void LocalAdsSdk::OnClosed(Key key, int generation) {
    Unit& u = _units[key];
    if (u.generation != generation || u.closed) return;
    // Marked at once, ahead of the posted Hidden, so a repeated close is ignored and clicks or
    // rewards are refused from here on.
    u.closed = true;
    Post([this, key, generation] {
        Unit& unit = _units[key];
        if (unit.generation != generation) return;
        // The unit becomes Idle and the screen is released before Hidden is raised, so a handler
        // can load this ad again or show another one straight away.
        unit.state = UnitState::Idle;
        if (_showing == key) _showing.reset();
        AdInfo hidden = unit.info;
        hidden.Revenue = 0.0;
        Verbose(fmt::format("{} hidden", hidden.AdFormat));
        EventsOf(unit.format).Hidden.Invoke(unit.id, hidden);
    });
}

// ---- banners and MRECs

void LocalAdsSdk::CreateView(AdFormat format, const std::string& adUnitId) {
    // Reuses an existing unit, so a placement set before the create, or kept from an earlier one,
    // still applies to the new load.
    Unit& unit = UnitOf(format, adUnitId);
    unit.created = true;
    unit.visible = false;
    unit.state = UnitState::Idle;
    // Tells the presenter the banner is gone before the new load starts, which takes a replaced
    // banner off the screen.
    RefreshBannerView(unit);
    Load(format, adUnitId);
}

void LocalAdsSdk::CreateBanner(const std::string& adUnitId, BannerPosition position) {
    _calls.Record("CreateBanner", {adUnitId, std::to_string(static_cast<int>(position))});
    // Set before CreateView, which already reports the position to the presenter.
    UnitOf(AdFormat::Banner, adUnitId).position = position;
    CreateView(AdFormat::Banner, adUnitId);
}

void LocalAdsSdk::CreateMRec(const std::string& adUnitId, float x, float y) {
    _calls.Record("CreateMRec", {adUnitId, fmt::format("{}", x), fmt::format("{}", y)});
    Unit& unit = UnitOf(AdFormat::MRec, adUnitId);
    unit.x = x;
    unit.y = y;
    CreateView(AdFormat::MRec, adUnitId);
}

void LocalAdsSdk::SetViewPlacement(AdFormat format, const std::string& adUnitId, const std::string& placement) {
    Unit& unit = UnitOf(format, adUnitId);
    // Kept in two places: `placement` feeds the record built by the next load, and `info` updates
    // the ad already loaded.
    unit.placement = placement;
    unit.info.Placement = placement;
}

void LocalAdsSdk::SetBannerPlacement(const std::string& adUnitId, const std::string& placement) {
    _calls.Record("SetBannerPlacement", {adUnitId, placement});
    SetViewPlacement(AdFormat::Banner, adUnitId, placement);
}

void LocalAdsSdk::SetMRecPlacement(const std::string& adUnitId, const std::string& placement) {
    _calls.Record("SetMRecPlacement", {adUnitId, placement});
    SetViewPlacement(AdFormat::MRec, adUnitId, placement);
}

void LocalAdsSdk::SetViewVisible(AdFormat format, const std::string& adUnitId, bool visible) {
    auto it = _units.find(Key{static_cast<int>(format), adUnitId});
    // Finding the unit is not enough, because setting a placement also makes an entry; only a
    // create call sets `created`.
    if (it == _units.end() || !it->second.created) {
        Log::Warning(fmt::format("Ads SDK: no {} was created for unit '{}'", AdFormatLabel(format), adUnitId));
        return;
    }
    it->second.visible = visible;
    if (visible) PayViewRevenueIfDue(it->second);
    RefreshBannerView(it->second);
}

// Reports the banner's current state to the presenter, and is called after each change to
// visibility or load result. A visible banner that is still loading or has failed counts as not
// shown. MRECs are not reported.
void LocalAdsSdk::RefreshBannerView(const Unit& unit) {
    if (unit.format != AdFormat::Banner) return;
    const bool shown = unit.created && unit.visible && unit.state == UnitState::Ready;
    const Rect rect = BannerRect(unit);
    _presenter->SetBannerShown(unit.id, shown, unit.position, rect.width, rect.height);
}

void LocalAdsSdk::ShowBanner(const std::string& adUnitId) {
    _calls.Record("ShowBanner", {adUnitId});
    SetViewVisible(AdFormat::Banner, adUnitId, true);
}

void LocalAdsSdk::HideBanner(const std::string& adUnitId) {
    _calls.Record("HideBanner", {adUnitId});
    SetViewVisible(AdFormat::Banner, adUnitId, false);
}

void LocalAdsSdk::ShowMRec(const std::string& adUnitId) {
    _calls.Record("ShowMRec", {adUnitId});
    SetViewVisible(AdFormat::MRec, adUnitId, true);
}

void LocalAdsSdk::HideMRec(const std::string& adUnitId) {
    _calls.Record("HideMRec", {adUnitId});
    SetViewVisible(AdFormat::MRec, adUnitId, false);
}

// Pays once per load, when the view is both visible and ready, whichever comes last. The flag is
// set before posting, so show, hide, show pays a single time; the next load clears it. Creating
// the view again before the post runs drops the payment through the generation check.
void LocalAdsSdk::PayViewRevenueIfDue(Unit& unit) {
    if (!unit.visible || unit.revenuePaid || unit.state != UnitState::Ready) return;
    unit.revenuePaid = true;
    const Key key{static_cast<int>(unit.format), unit.id};
    const int generation = unit.generation;
    Post([this, key, generation] {
        Unit& u = _units[key];
        if (u.generation != generation) return;
        EventsOf(u.format).RevenuePaid.Invoke(u.id, u.info);
    });
}

// Reports what was asked for, not what is drawn: a banner that was shown but is still loading
// counts as visible.
bool LocalAdsSdk::IsBannerVisible(const std::string& adUnitId) const {
    const Unit* u = FindUnit(AdFormat::Banner, adUnitId);
    return u && u->created && u->visible;
}

Rect LocalAdsSdk::GetBannerLayout(const std::string& adUnitId) {
    _calls.Record("GetBannerLayout", {adUnitId});
    const Unit* u = FindUnit(AdFormat::Banner, adUnitId);
    if (!u || !u->created) throw std::runtime_error("No banner was created for ad unit '" + adUnitId + "'");
    return BannerRect(*u);
}

Rect LocalAdsSdk::BannerRect(const Unit& unit) {
    // 320 x 50 density-independent pixels; y grows upward from the bottom of the screen.
    const float scale = Screen::Dpi() / 160.0f;
    const float sw = static_cast<float>(Screen::Width());
    const float sh = static_cast<float>(Screen::Height());
    // Capped to the screen, so the offsets below cannot go negative.
    const float w = std::min(320.0f * scale, sw);
    const float h = std::min(50.0f * scale, sh);
    // Splits the position into a column and a row. On a 1080 x 1920 screen at 320 dpi the banner
    // is 640 x 100: BottomCenter (7) gives column 1, row 2 and lands at x 220, y 0, while TopRight
    // (2) gives column 2, row 0 and lands at x 440, y 1820.
    const int p = static_cast<int>(unit.position);
    const int column = (p == 0 || p == 4 || p == 6) ? 0 : (p == 2 || p == 5 || p == 8) ? 2 : 1;
    const int row = p <= 2 ? 0 : p <= 5 ? 1 : 2;  // top, centre, bottom
    const float x = column == 0 ? 0.0f : column == 2 ? sw - w : (sw - w) * 0.5f;
    const float y = row == 0 ? sh - h : row == 2 ? 0.0f : (sh - h) * 0.5f;
    return Rect{x, y, w, h};
}

void LocalAdsSdk::ShowMediationDebugger() {
    _calls.Record("ShowMediationDebugger");
    Log::Info("Ads SDK: the local ads have no mediation debugger");
}

// ---- test driver

void LocalAdsSdk::ScriptLoad(AdFormat format, AdLoadScript script) {
    // Queued per format, not per ad unit: the next initialised load of that format takes the
    // oldest script, whatever its id.
    _loadScripts[static_cast<int>(format)].push_back(std::move(script));
}

void LocalAdsSdk::ScriptDisplayFailure(AdFormat format, AdError error) {
    _displayFailures[static_cast<int>(format)].push_back(std::move(error));
}

// Has an effect only before the first InitializeSdk call, which reads both values.
void LocalAdsSdk::ScriptInitialization(bool succeeds, SdkDelay delay) {
    _settings.InitSucceeds = succeeds;
    _settings.InitDelay = delay;
}

// Simulates a tap and returns whether it landed. A full-screen ad must have been displayed and not
// yet closed; a view must be created, visible and loaded. This is tested at the time of the call,
// so an ad closed before the post runs still reports the click.
bool LocalAdsSdk::Click(AdFormat format, const std::string& adUnitId) {
    const Unit* u = FindUnit(format, adUnitId);
    if (!u) return false;
    const bool onScreen = IsFullscreen(format) ? (u->state == UnitState::Showing && u->displayed && !u->closed)
                                               : (u->created && u->visible && u->state == UnitState::Ready);
    if (!onScreen) return false;
    const Key key{static_cast<int>(format), adUnitId};
    Post([this, key] {
        Unit& unit = _units[key];
        EventsOf(unit.format).Clicked.Invoke(unit.id, unit.info);
    });
    return true;
}

}  // namespace Engine::Sdk
