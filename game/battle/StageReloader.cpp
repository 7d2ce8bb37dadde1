/*
 * Brings the battle scene up again for the next stage, at once while the interstitial countdown
 * still runs, otherwise by way of an interstitial. The ad path looks for a ready ad twice, some
 * frames apart, and without one logs a miss and reloads. With one it subscribes to four ads events
 * and the coroutine ends; the first event to arrive then reloads through FinishInterstitial.
 * Attach has to come before ReloadAsync, since each path reads the conductor.
 */
#include "game/battle/StageReloader.h"

#include <string>

#include "engine/async/Async.h"
#include "engine/core/Log.h"
#include "game/app/ApplicationManager.h"
#include "game/battle/BattleConductor.h"
#include "game/battle/BattleEntryPoint.h"
#include "game/battle_shared/BattlePlayTimeCounter.h"
#include "game/services/AdsManager.h"
#include "game/services/EventLogManager.h"
#include "game/services/InterstitialCountdownModel.h"

namespace {

constexpr int kInterstitialRetryFrames = 10;

void ReloadBattleScene() {
    BattleConductor::LoadScene(BattleEntryPoint::kBattleSceneName);
}

}  // namespace

Engine::Task<void> StageReloader::ReloadAsync(StageReloader* self, Engine::CancellationToken ct) {
    if (!self->_conductor->Parts().interstitialCountdown->IsExpired()) {
        ReloadBattleScene();
        co_return;
    }
    Engine::Task<void> interstitial = ShowInterstitialThenReloadAsync(self, ct);
    co_await interstitial;
}

Engine::Task<void> StageReloader::ShowInterstitialThenReloadAsync(StageReloader* self, Engine::CancellationToken ct) {
    if (ApplicationManager* app = ApplicationManager::Instance()) app->SetProcessingMask(true);
    AdsManager* ads = ApplicationManager::AdsManager();
    if (ads && ads->IsInterstitialReady()) {
        self->SubscribeInterstitialEvents();
        // No reload here: from now on the event handlers are what leads to the next stage.
        co_return;
    }
    auto retry = Engine::Async::DelayFrame(kInterstitialRetryFrames, ct);
    co_await retry;
    // Fetched again because the manager may have changed while the coroutine was suspended.
    ads = ApplicationManager::AdsManager();
    if (ads && ads->IsInterstitialReady()) {
        self->SubscribeInterstitialEvents();
        co_return;
    }
    self->SendInterstitialMissEvent();
    ReloadBattleScene();
}

void StageReloader::SubscribeInterstitialEvents() {
    AdsManager* ads = ApplicationManager::AdsManager();
    if (!ads) return;
    // Adding over an earlier set would overwrite its ids, and those handlers could no longer be
    // removed.
    RemoveHandlers();
    _interstitialAds = ads;
    auto finish = [this](bool failed, const char* what) {
        if (failed)
            Engine::Log::Error(std::string("Battle: the interstitial ") + what + "; going on to the next stage");
        else
            Engine::Log::Info("Battle: the interstitial closed");
        FinishInterstitial();
    };
    _interstitialHandlers[0] = ads->InterstitialHidden.Add([finish] { finish(false, "closed"); });
    _interstitialHandlers[1] = ads->InterstitialFatalError.Add([finish] { finish(true, "hit a fatal error"); });
    _interstitialHandlers[2] = ads->InterstitialLoadFailed.Add([finish] { finish(true, "failed to load"); });
    _interstitialHandlers[3] = ads->InterstitialDisplayFailed.Add([finish] { finish(true, "failed to show"); });
    // Shown only after the handlers are in place, so that an event raised during the call is not
    // missed.
    _conductor->Parts().interstitialCountdown->ShowIfExpired();
}

// The remembered pointer is used only while it is still the current manager, so one that has been
// replaced is not touched. Clearing it makes a second call do nothing, which the destructor relies
// on.
void StageReloader::RemoveHandlers() {
    if (_interstitialAds && _interstitialAds == ApplicationManager::AdsManager()) {
        _interstitialAds->InterstitialHidden.Remove(_interstitialHandlers[0]);
        _interstitialAds->InterstitialFatalError.Remove(_interstitialHandlers[1]);
        _interstitialAds->InterstitialLoadFailed.Remove(_interstitialHandlers[2]);
        _interstitialAds->InterstitialDisplayFailed.Remove(_interstitialHandlers[3]);
    }
    _interstitialAds = nullptr;
}

// The handlers go first, so a further event for the same ad cannot reload twice. A failed ad
// restarts the countdown just as a closed one does.
void StageReloader::FinishInterstitial() {
    RemoveHandlers();
    _conductor->Parts().interstitialCountdown->Restart();
    ReloadBattleScene();
}

void StageReloader::SendInterstitialMissEvent() {
    if (EventLogManager* events = ApplicationManager::EventLogManager())
        events->LogAdInterstitialMiss(_conductor->TotalPlaySeconds(), _conductor->Parts().battlePlayTime->Seconds(),
                                      _conductor->BattleSpeedIndex());
}
