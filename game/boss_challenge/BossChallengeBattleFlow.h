#pragma once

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
#include "game/battle_shared/BattlePhaseModel.h"
#include "game/battle_shared/CardLaneState.h"
#include "game/master/BossChallengeMaster.h"

class AutoRevivePopupModel;
class BattleBgModel;
class BattlePlayTimeCounter;
class BattleSpeedModel;
class BattleSpeedPresenter;
class BgmSwitcher;
class BossChallengeKeyModel;
class BossDefeatedModel;
class BossWarningModel;
class CardLaneModel;
class CardTokenModel;
class GameOverModel;
class IBattleDeckController;
class IEnemyService;
class IMainCanvas;
class IPlayerFactory;
class InterstitialAdScheduler;
class InterstitialCountdownModel;
class MasterManager;
class MoneyModel;
class NoNetworkConnectionModel;
class PlayTimeCounter;
class PlayerAttackBuffModel;
class PlayerGrowthModel;
class PlayerModel;
class ReadCardListModel;
class SaveDataService;
class ToggleModel;
enum class PlayerState : int;

// The boss challenge scene's conductor: one fight of the player's deck against the level chosen in the menu.
// Sets the fight up from the save and the level's row, walks in under the warning banner, ticks the lane, and
// ends in a victory (card tokens and the cleared level saved, the defeated banner, back to the battle) or a
// defeat (the game-over popup, one revive offer per run, back to the battle).
class BossChallengeBattleFlow : public SceneEntryPointBase, public Engine::IInjectable {
public:
    using Dependencies = Engine::Deps<BattlePhaseModel, CardLaneModel, PlayerModel, PlayerAttackBuffModel,
                                      Engine::Ref<IMainCanvas>, IPlayerFactory, BattlePlayTimeCounter>;
    BossChallengeBattleFlow(std::shared_ptr<BattlePhaseModel> phase, std::shared_ptr<CardLaneModel> lane,
                            std::shared_ptr<PlayerModel> player, std::shared_ptr<PlayerAttackBuffModel> attackBuffs,
                            Engine::Ref<IMainCanvas> canvas, std::shared_ptr<IPlayerFactory> playerFactory,
                            std::shared_ptr<BattlePlayTimeCounter> battlePlayTime);
    ~BossChallengeBattleFlow() override;
    BossChallengeBattleFlow(const BossChallengeBattleFlow&) = delete;
    BossChallengeBattleFlow& operator=(const BossChallengeBattleFlow&) = delete;

    void Inject(Engine::IObjectResolver& resolver) override;
    // Returns once the fight has reached BattlePrepare, or once the scene has given up on the level.
    Engine::Task<void> StartAsync(Engine::CancellationToken ct) override;
    // Ends every subscription and task, and leaves the clocks running and the time scale normal.
    void Dispose() override;

    // The level being fought (none before the set-up found its row).
    int ChallengeId() const { return _challengeId; }
    static constexpr const char* kBattleTitle = "Boss Challenge";

private:
    // How the set-up ended: the fight is ready, the scene is on its way back, or the level cannot be fought.
    enum class SetupResult { Ready, Left, Broken };

    static Engine::Task<void> RunStartAsync(BossChallengeBattleFlow* self, Engine::CancellationToken ct);
    static Engine::Task<SetupResult> SetupAsync(BossChallengeBattleFlow* self, Engine::CancellationToken ct);
    static Engine::Task<void> CreatePlayerAsync(BossChallengeBattleFlow* self, Engine::CancellationToken ct);
    static Engine::Task<void> SpawnBossAsync(BossChallengeBattleFlow* self, Engine::CancellationToken ct);
    // The error screen over the scene, whose button goes back to the battle.
    static Engine::Task<void> ShowErrorAsync(std::string message, Engine::CancellationToken ct);
    void SetupGrowthAndHp();
    void OnDeckLevelChanged(int deckLevel);
    void OnPhaseChanged(const BattlePhaseChange& change);
    void OnBattlePrepare();
    void OnBattling(BattlePhase previous);
    void OnEnemyAllDead();
    void OnLaneStateChanged(CardLaneState state);
    void OnPlayerStateChanged(PlayerState state);
    void Tick();

    static Engine::Task<void> BossAppearAsync(BossChallengeBattleFlow* self, Engine::CancellationToken ct);
    static Engine::Task<void> WinAsync(BossChallengeBattleFlow* self, Engine::CancellationToken ct);
    void SaveVictory();
    static Engine::Task<void> GameOverAsync(BossChallengeBattleFlow* self, Engine::CancellationToken ct);
    void LogBossChallengeResult(int result);
    static void LoadBattleScene();

    const MasterManager* Masters() const;

    // Constructor dependencies.
    std::shared_ptr<BattlePhaseModel> _phase;
    std::shared_ptr<CardLaneModel> _lane;
    std::shared_ptr<PlayerModel> _player;
    std::shared_ptr<PlayerAttackBuffModel> _attackBuffs;
    Engine::Ref<IMainCanvas> _canvas;
    std::shared_ptr<IPlayerFactory> _playerFactory;
    std::shared_ptr<BattlePlayTimeCounter> _battlePlayTime;

    // Field-injected.
    std::shared_ptr<PlayerGrowthModel> _growth;
    std::shared_ptr<ReadCardListModel> _deckList;
    std::shared_ptr<MoneyModel> _money;
    std::shared_ptr<CardTokenModel> _cardToken;
    std::shared_ptr<GameOverModel> _gameOver;
    std::shared_ptr<BattleBgModel> _background;
    std::shared_ptr<BattleSpeedModel> _speed;
    std::shared_ptr<SaveDataService> _saveDataService;
    std::shared_ptr<ToggleModel> _detailToggle;
    std::shared_ptr<NoNetworkConnectionModel> _noNetwork;
    std::shared_ptr<IEnemyService> _enemyService;
    std::shared_ptr<IBattleDeckController> _deck;
    std::shared_ptr<BossChallengeKeyModel> _keys;
    std::shared_ptr<AutoRevivePopupModel> _autoRevive;
    std::shared_ptr<BossWarningModel> _bossWarning;
    std::shared_ptr<BossDefeatedModel> _bossDefeated;
    std::shared_ptr<BgmSwitcher> _bgmSwitcher;
    // Held only so that they live with the scene: the interstitial timer runs here as in the battle.
    std::shared_ptr<InterstitialAdScheduler> _interstitialScheduler;
    std::shared_ptr<InterstitialCountdownModel> _interstitialCountdown;
    std::shared_ptr<PlayTimeCounter> _playTimeCounter;
    std::shared_ptr<BattleSpeedPresenter> _speedPresenter;

    Engine::CompositeDisposable _disposables;
    Engine::CancellationTokenSource _cancellation;
    // What the fights make and the menus show once play has begun, loaded with the scene.
    Engine::AssetPreload _playTimeAssets;
    int _challengeId = 0;
    std::optional<BossChallengeMasterRow> _challenge;
    // The boss group could not be spawned (an enemy the data does not know).
    bool _spawnFailed = false;
    int _playerBaseHp = 0;
    bool _disposed = false;
};
