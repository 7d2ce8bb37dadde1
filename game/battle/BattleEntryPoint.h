#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/AssetPreload.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/reactive/CompositeDisposable.h"
#include "game/app/SceneEntryPointBase.h"
#include "game/battle_shared/BattlePhase.h"
#include "game/battle_shared/BattlePhaseModel.h"
#include "game/battle_shared/CardLaneState.h"
#include "game/master/StageWaveInfo.h"

class AdsManager;
class AutoRevivePopupModel;
class BattleBgModel;
class BattlePlayTimeCounter;
class BattleProgressModel;
class BattleSpeedModel;
class BattleSpeedPresenter;
class BgmSwitcher;
class BossChallengeMenuModel;
class CardBookModel;
class CardLaneModel;
class CardPickupModel;
class CardTokenModel;
class CarryOverModel;
class ConfigModel;
class GameOverModel;
class IBattleDeckController;
class IEnemyService;
class IMainCanvas;
class IPlayerFactory;
class InterstitialAdScheduler;
class InterstitialCountdownModel;
class LevelUpMenuModel;
class MergeCardListModel;
class MoneyModel;
class NoNetworkConnectionModel;
class PlayTimeCounter;
class PlayerAttackBuffModel;
class PlayerGrowthModel;
class PlayerModel;
class ReadCardListModel;
class SaveDataService;
class ToggleModel;
class MasterManager;
class PausableClock;
struct GrowthLevelRequest;
struct PickedCardInfo;
enum class PlayerState : int;
enum class CarryOverState : int;
enum class LevelUpMenuState : int;
enum class MergeCardListVisibility : int;
enum class CardPickupVisibility : int;
class BossWarningModel;
class BossDefeatedModel;

// The battle scene's conductor: restores the run from the save, builds the screen, the player, the deck and the
// wave, ticks the lane and the play time every frame, and answers every step of the battle's phases: the walk,
// the fight, the pickup, the next wave, the stage's end with its merge and reload, and the game over with its
// revive offer, carry-over and restart.
class BattleEntryPoint : public SceneEntryPointBase, public Engine::IInjectable {
public:
    using Dependencies = Engine::Deps<BattlePhaseModel, CardLaneModel, PlayerModel, PlayerAttackBuffModel,
                                      Engine::Ref<IMainCanvas>, IPlayerFactory, BattlePlayTimeCounter>;
    BattleEntryPoint(std::shared_ptr<BattlePhaseModel> phase, std::shared_ptr<CardLaneModel> lane,
                     std::shared_ptr<PlayerModel> player, std::shared_ptr<PlayerAttackBuffModel> attackBuffs,
                     Engine::Ref<IMainCanvas> canvas, std::shared_ptr<IPlayerFactory> playerFactory,
                     std::shared_ptr<BattlePlayTimeCounter> battlePlayTime);
    ~BattleEntryPoint() override;
    BattleEntryPoint(const BattleEntryPoint&) = delete;
    BattleEntryPoint& operator=(const BattleEntryPoint&) = delete;

    void Inject(Engine::IObjectResolver& resolver) override;
    // Returns once the battle has reached BattlePrepare.
    Engine::Task<void> StartAsync(Engine::CancellationToken ct) override;
    // Ends every subscription and task, and leaves the clocks running and the time scale normal.
    void Dispose() override;

    // The wave being fought (none before the first is found).
    const std::optional<StageWaveInfo>& WaveInfo() const { return _waveInfo; }
    // The battle scene's name, loaded again for the next stage and after a restart.
    static constexpr const char* kBattleSceneName = "Battle";

private:
    // ---- start-up and frame tick
    static Engine::Task<void> RunStartAsync(BattleEntryPoint* self, Engine::CancellationToken ct);
    static Engine::Task<void> SetupBattleAsync(BattleEntryPoint* self, Engine::CancellationToken ct);
    static Engine::Task<void> SpawnPlayerAsync(BattleEntryPoint* self, Engine::CancellationToken ct);
    void SetupGrowthAndHp();
    void UpdateBattleTitle();
    void OnDeckLevelChanged(int deckLevel);
    void OnGrowthLevelChanged(const GrowthLevelRequest& request);
    void OnCardPicked(const PickedCardInfo& picked);
    void OnCardPickupVisibilityChanged(CardPickupVisibility visibility);
    void OnLaneStateChanged(CardLaneState state);
    void OnLevelUpMenuStateChanged(LevelUpMenuState state);
    void OnBattleStateChanged(const BattlePhaseChange& change);
    void OnBattlePrepare();
    void TickBattle();
    int FullHp() const;

    // ---- HUD menus: both battle clocks stand still while one is open
    enum class HudMenu { LevelUp, CardBook, BossChallenge, Config };
    std::function<void()> MenuButton(HudMenu menu);
    static Engine::Task<void> OpenMenuAsync(BattleEntryPoint* self, HudMenu menu, Engine::CancellationToken ct);
    void ShowMenu(HudMenu menu);
    bool IsMenuShown(HudMenu menu) const;

    // ---- waves and stages
    static Engine::Task<void> WalkToWaveAsync(BattleEntryPoint* self, Engine::CancellationToken ct);
    void OnBattling(BattlePhase previous);
    void OnEnemyAllDead();
    static Engine::Task<void> EndWaveAsync(BattleEntryPoint* self, Engine::CancellationToken ct);
    // `rebuilt`: the wave follows a cleared one (OnWaveRebuilt ends it); the start-up's wave has no end step.
    static Engine::Task<void> PrepareWaveAsync(BattleEntryPoint* self, int areaId, int stageId, int waveNo,
                                               bool rebuilt, Engine::CancellationToken ct);
    void OnWaveRebuilt();
    void OnCardMerge();
    void OnMergeListVisibilityChanged(MergeCardListVisibility visibility);
    void SaveWaveProgress();
    void SaveStageProgress();
    void SaveRunState();
    void WriteRunDeck();
    void SaveRunNow();
    static Engine::Task<void> GoToNextStageAsync(BattleEntryPoint* self, Engine::CancellationToken ct);
    static Engine::Task<void> ShowInterstitialThenReloadAsync(BattleEntryPoint* self, Engine::CancellationToken ct);
    void SubscribeInterstitialEvents();
    void FinishInterstitial();
    void RemoveInterstitialHandlers();
    void SendFirstMergeEvent();
    void SendStageClearEvent();
    void SendInterstitialMissEvent();
    void ReloadBattleScene();

    // ---- game over, revive and restart
    void OnPlayerStateChanged(PlayerState state);
    static Engine::Task<void> GameOverAsync(BattleEntryPoint* self, Engine::CancellationToken ct);
    void SendGameOverEvent();
    static Engine::Task<void> ShowCarryOverAsync(BattleEntryPoint* self, Engine::CancellationToken ct);
    void OnCarryOverStateChanged(CarryOverState state);
    static Engine::Task<void> RestartAsync(BattleEntryPoint* self, Engine::CancellationToken ct);
    void PlayWaveMusic();

    const MasterManager* Masters() const;
    int BattleSpeedIndex() const;
    int TotalPlaySeconds() const;

    // Constructor dependencies.
    std::shared_ptr<BattlePhaseModel> _phase;
    std::shared_ptr<CardLaneModel> _lane;
    std::shared_ptr<PlayerModel> _player;
    std::shared_ptr<PlayerAttackBuffModel> _attackBuffs;
    Engine::Ref<IMainCanvas> _canvas;
    std::shared_ptr<IPlayerFactory> _playerFactory;
    std::shared_ptr<BattlePlayTimeCounter> _battlePlayTime;

    // Field-injected: the application's services, then the scene's.
    std::shared_ptr<SaveDataService> _saveDataService;
    std::shared_ptr<PlayTimeCounter> _playTimeCounter;
    std::shared_ptr<InterstitialCountdownModel> _interstitialCountdown;
    std::shared_ptr<NoNetworkConnectionModel> _noNetwork;
    std::shared_ptr<BgmSwitcher> _bgmSwitcher;
    std::shared_ptr<IEnemyService> _enemyService;
    std::shared_ptr<IBattleDeckController> _deck;
    std::shared_ptr<PlayerGrowthModel> _growth;
    std::shared_ptr<MergeCardListModel> _mergeList;
    std::shared_ptr<CardPickupModel> _cardPickup;
    std::shared_ptr<ReadCardListModel> _deckList;
    std::shared_ptr<GameOverModel> _gameOver;
    std::shared_ptr<CarryOverModel> _carryOver;
    std::shared_ptr<MoneyModel> _money;
    std::shared_ptr<CardTokenModel> _cardToken;
    std::shared_ptr<BattleBgModel> _background;
    std::shared_ptr<BattleProgressModel> _progress;
    std::shared_ptr<LevelUpMenuModel> _levelUpMenu;
    std::shared_ptr<BattleSpeedModel> _speed;
    std::shared_ptr<ToggleModel> _detailToggle;
    std::shared_ptr<AutoRevivePopupModel> _autoRevive;
    std::shared_ptr<CardBookModel> _cardBook;
    std::shared_ptr<BossChallengeMenuModel> _bossChallengeMenu;
    std::shared_ptr<BossWarningModel> _bossWarning;
    std::shared_ptr<BossDefeatedModel> _bossDefeated;
    std::shared_ptr<ConfigModel> _config;
    // Held only so that they live with the scene.
    std::shared_ptr<InterstitialAdScheduler> _interstitialScheduler;
    std::shared_ptr<BattleSpeedPresenter> _speedPresenter;

    Engine::CompositeDisposable _disposables;
    Engine::CancellationTokenSource _cancellation;
    // What the fights make and the menus show once play has begun, loaded with the scene.
    Engine::AssetPreload _playTimeAssets;
    std::optional<StageWaveInfo> _waveInfo;
    bool _mergeTutorialEnded = false;
    // The saved wave did not exist: the stage ends as soon as the battle is prepared.
    bool _savedWaveMissing = false;
    // Handlers are live (after the start-up's short wait).
    bool _running = false;
    // The ads manager whose interstitial events carry the handlers below (none while none are added).
    AdsManager* _interstitialAds = nullptr;
    int _interstitialHandlers[4] = {0, 0, 0, 0};
    bool _disposed = false;
    int _playerBaseHp = 0;
    // The card picked at the last pickup while it waits on the board, outside the deck's list.
    std::optional<int> _pendingPick;
    // The pickup now open has reported its card.
    bool _pickupAnswered = false;
    // The save holds a knight who fell and a game over not yet played out: the scene opens on it.
    bool _restoredGameOver = false;
    // This scene's fight has begun (a game over restored from the save comes before it).
    bool _fightBegun = false;
};
