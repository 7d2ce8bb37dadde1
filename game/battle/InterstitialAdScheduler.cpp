/*
 * Connects the interstitial countdown to the frame loop, the remote settings and the ads manager
 * for one scene. Each frame Tick first tries to start, which reads the play time threshold and the
 * interval and hooks the rewarded ad events, and then advances the countdown if nothing holds it.
 * The countdown answers through its State and SecondsLeft, which lead to the ad request and the
 * seconds display. The subscriptions and ad handlers capture this object, so Dispose has to
 * release them before it goes away.
 */
#include "game/battle/InterstitialAdScheduler.h"

#include "engine/reactive/EveryUpdate.h"
#include "game/app/ApplicationManager.h"
#include "game/app/BattleSaveData.h"
#include "game/app/SaveDataService.h"
#include "game/battle_shared/BattlePhaseModel.h"
#include "game/battle_shared/BattlePlayTimeCounter.h"
#include "game/battle_shared/IMainCanvas.h"
#include "game/master/MasterManager.h"
#include "game/services/AdsManager.h"
#include "game/services/GameRemoteConfig.h"
#include "game/services/GameTimeScale.h"
#include "game/services/InterstitialCountdownModel.h"
#include "game/services/PlayTimeCounter.h"

namespace {

// A missing application manager, missing masters or missing battle settings all count as not
// ready, so this can be polled from the first frame on.
bool ApplicationMastersReady() {
    const ApplicationManager* app = ApplicationManager::Instance();
    const MasterManager* masters = app ? app->MasterManager() : nullptr;
    return masters && masters->BattleSettingsMaster();
}

}  // namespace

InterstitialAdScheduler::InterstitialAdScheduler(std::shared_ptr<InterstitialCountdownModel> countdown,
                                                 std::shared_ptr<BattlePhaseModel> phase,
                                                 std::shared_ptr<SaveDataService> saveDataService,
                                                 std::shared_ptr<PlayTimeCounter> playTime,
                                                 std::shared_ptr<BattlePlayTimeCounter> battlePlayTime,
                                                 SecondsDisplay showSecondsLeft)
    : InterstitialAdScheduler(std::move(countdown), std::move(phase), std::move(saveDataService), std::move(playTime),
                              std::move(battlePlayTime), std::move(showSecondsLeft), &ApplicationMastersReady) {}

// The lambda keeps a Ref and looks the canvas up on each call, so seconds that arrive when there
// is no canvas are simply dropped.
InterstitialAdScheduler::InterstitialAdScheduler(std::shared_ptr<InterstitialCountdownModel> countdown,
                                                 std::shared_ptr<BattlePhaseModel> phase,
                                                 std::shared_ptr<SaveDataService> saveDataService,
                                                 std::shared_ptr<PlayTimeCounter> playTime,
                                                 std::shared_ptr<BattlePlayTimeCounter> battlePlayTime,
                                                 Engine::Ref<IMainCanvas> canvas)
    : InterstitialAdScheduler(std::move(countdown), std::move(phase), std::move(saveDataService), std::move(playTime),
                              std::move(battlePlayTime), [canvas](int seconds) {
                                  if (IMainCanvas* screen = canvas.Get()) screen->SetInterstitialTime(seconds);
                              }) {}

// The other two constructors end here. Subscribing happens in the body, after all members are
// initialized, because the callbacks read them through the captured pointer.
InterstitialAdScheduler::InterstitialAdScheduler(std::shared_ptr<InterstitialCountdownModel> countdown,
                                                 std::shared_ptr<BattlePhaseModel> phase,
                                                 std::shared_ptr<SaveDataService> saveDataService,
                                                 std::shared_ptr<PlayTimeCounter> playTime,
                                                 std::shared_ptr<BattlePlayTimeCounter> battlePlayTime,
                                                 SecondsDisplay showSecondsLeft, MastersReady mastersReady)
    : _countdown(std::move(countdown)),
      _phase(std::move(phase)),
      _saveDataService(std::move(saveDataService)),
      _playTime(std::move(playTime)),
      _battlePlayTime(std::move(battlePlayTime)),
      _showSecondsLeft(std::move(showSecondsLeft)),
      _mastersReady(std::move(mastersReady)) {
    _disposables.Add(Engine::EveryUpdate().Subscribe([this](long long) { Tick(); }));
    // Without a countdown only the frame subscription remains, so the start-up still runs and the
    // rewarded ad handlers are still added.
    if (!_countdown) return;
    _disposables.Add(_countdown->State.Subscribe([this](InterstitialCountdownState state) {
        if (state == InterstitialCountdownState::Show) ShowInterstitial();
    }));
    _disposables.Add(_countdown->SecondsLeft.Subscribe([this](int seconds) {
        if (_showSecondsLeft) _showSecondsLeft(seconds);
    }));
}

InterstitialAdScheduler::~InterstitialAdScheduler() {
    Dispose();
}

// The start is attempted before the pause and suppression checks, so a paused game does not delay
// it.
void InterstitialAdScheduler::Tick() {
    if (!_isStarted) TryStart();
    if (!_countdown || !_phase || _isSuppressed || GameTimeScale::IsPaused()) return;
    const int playSeconds = _playTime ? _playTime->Seconds : 0;
    // The comparison is strict: with a threshold of 300, a player at 300 seconds does not advance
    // the countdown, and one at 301 does.
    if (_startPlaySeconds < playSeconds) _countdown->Tick();
}

// Changes nothing until the masters and the remote values are both ready, so Tick can repeat it
// every frame. The started flag is set before the ads manager is looked up, which keeps Setup from
// running again and resetting the interval when there is no manager.
void InterstitialAdScheduler::TryStart() {
    const GameRemoteConfig* remote = ApplicationManager::RemoteConfig();
    if (!_mastersReady || !_mastersReady() || !remote || !remote->IsReady()) return;
    _startPlaySeconds = remote->GetInterstitialStartPlaySeconds();
    if (_countdown) _countdown->Setup(remote->GetInterstitialInterval());
    _isStarted = true;

    _ads = ApplicationManager::AdsManager();
    if (!_ads) return;
    // The returned ids are kept because RemoveAdsHandlers needs them to take off exactly these
    // handlers.
    _rewardedShown = _ads->RewardedShown.Add([this] { _isSuppressed = true; });
    _rewardedHidden = _ads->RewardedHidden.Add([this] { _isSuppressed = false; });
    // An ad that never came up would otherwise hold the countdown for the rest of the scene.
    _rewardedDisplayFailed = _ads->RewardedDisplayFailed.Add([this] { _isSuppressed = false; });
    // The bonus is read from the remote config when the reward arrives, and the reward's own
    // amount is ignored.
    _rewardReceived = _ads->RewardReceived.Add([this](int) {
        const GameRemoteConfig* config = ApplicationManager::RemoteConfig();
        if (_countdown && config) _countdown->AddSeconds(config->GetRewardBonusSeconds());
    });
}

// Asks for the current ads manager rather than the one remembered at start, so it does not depend
// on the handlers having been added. Play times and the speed index are sent along with the
// request, as 0 where their source is missing.
void InterstitialAdScheduler::ShowInterstitial() {
    AdsManager* ads = ApplicationManager::AdsManager();
    if (!ads) return;
    const std::shared_ptr<BattleSaveData> battle = _saveDataService ? _saveDataService->GetBattleSaveData() : nullptr;
    ads->ShowInterstitialAd(_playTime ? _playTime->Seconds : 0, _battlePlayTime ? _battlePlayTime->Seconds() : 0,
                            battle ? battle->BattleSpeedIndex() : 0);
}

// Clearing the pointer at the end makes a repeated call do nothing, and it also drops a manager
// that has since been replaced without touching it.
void InterstitialAdScheduler::RemoveAdsHandlers() {
    // Only from the manager that holds them: a later manager's handlers of the same ids are someone else's.
    if (_ads && _ads == ApplicationManager::AdsManager()) {
        _ads->RewardedShown.Remove(_rewardedShown);
        _ads->RewardedHidden.Remove(_rewardedHidden);
        _ads->RewardedDisplayFailed.Remove(_rewardedDisplayFailed);
        _ads->RewardReceived.Remove(_rewardReceived);
    }
    _ads = nullptr;
}

// Both the scene's scope and the destructor may call this, so the flag lets only the first call
// through. The subscriptions end first, so that no later Tick can start the scheduler and add
// handlers again after they were removed.
void InterstitialAdScheduler::Dispose() {
    if (_disposed) return;
    _disposed = true;
    _disposables.Dispose();
    RemoveAdsHandlers();
}
