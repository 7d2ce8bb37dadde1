#pragma once

#include <memory>
#include <optional>

#include "engine/assets/AssetPreload.h"
#include "engine/async/CancellationToken.h"
#include "engine/async/CancellationTokenSource.h"
#include "engine/async/Task.h"
#include "engine/core/Ref.h"
#include "engine/di/Deps.h"
#include "engine/di/EntryPoints.h"
#include "engine/reactive/CompositeDisposable.h"
#include "game/app/SceneEntryPointBase.h"
#include "game/battle/BattleParts.h"
#include "game/battle_shared/BattlePhaseModel.h"
#include "game/battle_shared/CardLaneState.h"
#include "game/battle/IBattleMode.h"

class BattleSpeedPresenter;
class InterstitialAdScheduler;
class MasterManager;
enum class PlayerState : int;

// The conductor of a battle scene, in one of two modes (the stage battle or the boss challenge): restores the run
// from the save, builds the screen, the player, the deck and the enemies, ticks the lane and the play time every
// frame, walks to the fight, and plays out the game over with its revive offer. The mode decides the rest.
class BattleConductor : public SceneEntryPointBase, public Engine::IInjectable {
public:
    using Dependencies = Engine::Deps<BattlePhaseModel, CardLaneModel, PlayerModel, PlayerAttackBuffModel,
                                      Engine::Ref<IMainCanvas>, IPlayerFactory, BattlePlayTimeCounter>;
    BattleConductor(std::shared_ptr<BattlePhaseModel> phase, std::shared_ptr<CardLaneModel> lane,
                    std::shared_ptr<PlayerModel> player, std::shared_ptr<PlayerAttackBuffModel> attackBuffs,
                    Engine::Ref<IMainCanvas> canvas, std::shared_ptr<IPlayerFactory> playerFactory,
                    std::shared_ptr<BattlePlayTimeCounter> battlePlayTime);
    ~BattleConductor() override;
    BattleConductor(const BattleConductor&) = delete;
    BattleConductor& operator=(const BattleConductor&) = delete;

    void Inject(Engine::IObjectResolver& resolver) override;
    // Returns once the battle has reached BattlePrepare, or once the error screen says why it cannot.
    Engine::Task<void> StartAsync(Engine::CancellationToken ct) override;
    // Ends every subscription and task, and leaves the clocks running and the time scale normal.
    void Dispose() override;

    // ---- for the modes
    const BattleParts& Parts() const { return _parts; }
    Engine::CancellationToken Token() { return _cancellation.Token(); }
    // The handlers are live (after the start-up's short wait).
    bool IsRunning() const { return _running; }
    int FullHp() const;
    // What the analytics events report of the run.
    int TotalPlaySeconds() const;
    int BattleSpeedIndex() const;
    static const MasterManager* Masters();
    static void LoadScene(const char* sceneName);

private:
    static Engine::Task<void> RunStartAsync(BattleConductor* self, Engine::CancellationToken ct);
    static Engine::Task<std::optional<BattleStartError>> SetupAsync(BattleConductor* self,
                                                                    Engine::CancellationToken ct);
    // The error screen over the scene, readable and tappable.
    static Engine::Task<void> ShowErrorAsync(BattleStartError error, Engine::CancellationToken ct);
    void SetupGrowthAndHp();
    void OnPhaseChanged(const BattlePhaseChange& change);
    void OnBattling(BattlePhase previous);
    void OnEnemyAllDead();
    void OnLaneStateChanged(CardLaneState state);
    void OnPlayerStateChanged(PlayerState state);
    void Tick();
    static Engine::Task<void> WalkAsync(BattleConductor* self, Engine::CancellationToken ct);
    static Engine::Task<void> GameOverAsync(BattleConductor* self, Engine::CancellationToken ct);

    BattleParts _parts;
    std::shared_ptr<IBattleMode> _mode;
    // Held only so that they live with the scene.
    std::shared_ptr<InterstitialAdScheduler> _interstitialScheduler;
    std::shared_ptr<BattleSpeedPresenter> _speedPresenter;

    Engine::CompositeDisposable _disposables;
    Engine::CancellationTokenSource _cancellation;
    // What the fights make and the menus show once play has begun, loaded with the scene.
    Engine::AssetPreload _playTimeAssets;
    int _playerBaseHp = 0;
    bool _running = false;
    // This scene's fight has begun (a game over restored from the save comes before it).
    bool _fightBegun = false;
    bool _disposed = false;
};
