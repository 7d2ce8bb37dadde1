#pragma once

#include <functional>
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/reactive/CompositeDisposable.h"
#include "engine/reactive/Disposable.h"

class AdsManager;
class BattlePhaseModel;
class BattlePlayTimeCounter;
class InterstitialCountdownModel;
class PlayTimeCounter;
class SaveDataService;
class IMainCanvas;

// Drives the application-wide interstitial countdown in one scene: every frame it advances the countdown on
// unscaled time, once the player's total play time is past the remote threshold, and never while the game is
// paused or a rewarded ad is on screen; a granted reward pushes the next interstitial back. It asks the ads
// manager for the interstitial when the countdown's state turns to Show; the battle flow decides when that is.
//
// It starts once the masters and the remote values are ready, which may be some frames after the scene starts.
class InterstitialAdScheduler : public Engine::IDisposable {
public:
    // True once the masters (with the battle settings) are loaded.
    using MastersReady = std::function<bool()>;
    // Shows the seconds left on the scene's canvas.
    using SecondsDisplay = std::function<void(int)>;

    // The application manager's masters.
    InterstitialAdScheduler(std::shared_ptr<InterstitialCountdownModel> countdown,
                            std::shared_ptr<BattlePhaseModel> phase, std::shared_ptr<SaveDataService> saveDataService,
                            std::shared_ptr<PlayTimeCounter> playTime,
                            std::shared_ptr<BattlePlayTimeCounter> battlePlayTime, SecondsDisplay showSecondsLeft);
    // Tests give their own readiness.
    InterstitialAdScheduler(std::shared_ptr<InterstitialCountdownModel> countdown,
                            std::shared_ptr<BattlePhaseModel> phase, std::shared_ptr<SaveDataService> saveDataService,
                            std::shared_ptr<PlayTimeCounter> playTime,
                            std::shared_ptr<BattlePlayTimeCounter> battlePlayTime, SecondsDisplay showSecondsLeft,
                            MastersReady mastersReady);
    // The scene's container: the seconds left go to the battle screen.
    using Dependencies = Engine::Deps<InterstitialCountdownModel, BattlePhaseModel, SaveDataService, PlayTimeCounter,
                                      BattlePlayTimeCounter, Engine::Ref<IMainCanvas>>;
    InterstitialAdScheduler(std::shared_ptr<InterstitialCountdownModel> countdown,
                            std::shared_ptr<BattlePhaseModel> phase, std::shared_ptr<SaveDataService> saveDataService,
                            std::shared_ptr<PlayTimeCounter> playTime,
                            std::shared_ptr<BattlePlayTimeCounter> battlePlayTime, Engine::Ref<IMainCanvas> canvas);
    ~InterstitialAdScheduler() override;
    InterstitialAdScheduler(const InterstitialAdScheduler&) = delete;
    InterstitialAdScheduler& operator=(const InterstitialAdScheduler&) = delete;

    bool IsStarted() const { return _isStarted; }
    bool IsSuppressed() const { return _isSuppressed; }
    int StartPlaySeconds() const { return _startPlaySeconds; }

    // Idempotent; the scene's scope calls it when the scene ends.
    void Dispose() override;

private:
    void Tick();
    void TryStart();
    void ShowInterstitial();
    void RemoveAdsHandlers();

    std::shared_ptr<InterstitialCountdownModel> _countdown;
    std::shared_ptr<BattlePhaseModel> _phase;
    std::shared_ptr<SaveDataService> _saveDataService;
    std::shared_ptr<PlayTimeCounter> _playTime;
    std::shared_ptr<BattlePlayTimeCounter> _battlePlayTime;
    SecondsDisplay _showSecondsLeft;
    MastersReady _mastersReady;
    Engine::CompositeDisposable _disposables;
    bool _isStarted = false;
    bool _isSuppressed = false;
    bool _disposed = false;
    int _startPlaySeconds = 0;
    // The manager whose events carry the handlers below (none until started), so that only they are removed.
    AdsManager* _ads = nullptr;
    Engine::Event<>::Id _rewardedShown = 0;
    Engine::Event<>::Id _rewardedHidden = 0;
    Engine::Event<>::Id _rewardedDisplayFailed = 0;
    Engine::Event<int>::Id _rewardReceived = 0;
};
