#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/async/CancellationTokenSource.h"
#include "engine/di/Deps.h"
#include "engine/reactive/CompositeDisposable.h"
#include "game/battle_shared/BattlePhaseModel.h"
#include "game/battle_shared/BossHpGaugeModel.h"
#include "game/battle_shared/IMainCanvas.h"
#include "game/combat/CardTokenModel.h"
#include "game/combat/IEnemyAttackFactory.h"
#include "game/combat/IEnemyFactory.h"
#include "game/combat/IEnemyService.h"
#include "game/combat/MoneyModel.h"
#include "game/combat/PlayerModel.h"
#include "game/master/MasterLimits.h"

// Spawns the waves, keeps the live enemies and counts a wave: spawned, defeated (hit points gone) and dead
// (death presentation over). The phase hears when every spawned enemy is defeated and when the last one is gone.
// A group spawn that ends early takes the enemies it never made off the count, so an aborted call-in cannot keep
// a wave from ending.
class EnemyService : public IEnemyService,
                     public Engine::IDisposable,
                     public std::enable_shared_from_this<EnemyService> {
public:
    using Dependencies = Engine::Deps<Engine::Ref<IMainCanvas>, IEnemyFactory, IEnemyAttackFactory, MoneyModel,
                                      CardTokenModel, BattlePhaseModel, PlayerModel, BossHpGaugeModel>;

    EnemyService(Engine::Ref<IMainCanvas> mainCanvas, std::shared_ptr<IEnemyFactory> enemyFactory,
                 std::shared_ptr<IEnemyAttackFactory> enemyAttackFactory, std::shared_ptr<MoneyModel> moneyModel,
                 std::shared_ptr<CardTokenModel> cardTokenModel, std::shared_ptr<BattlePhaseModel> phaseModel,
                 std::shared_ptr<PlayerModel> playerModel, std::shared_ptr<BossHpGaugeModel> bossHpGaugeModel);
    ~EnemyService() override;

    std::shared_ptr<EnemyModel> GetNearestEnemy() override;
    Engine::Task<void> SpawnEnemiesAsync(std::string enemiesTextData, bool isBoss, bool isAutoMoveStart,
                                         Engine::CancellationToken ct) override;
    Engine::Task<void> SpawnEnemiesAsync(std::vector<int> enemyIdList, bool isBoss, bool isAutoMoveStart,
                                         Engine::CancellationToken ct) override;
    Engine::Task<void> SpawnEnemyAsync(int enemyId, bool isBoss, bool isAutoMoveStart,
                                       Engine::Ref<Engine::RectTransform> directPos,
                                       Engine::CancellationToken ct) override;
    Engine::Task<void> SpawnWaveAsync(std::string enemiesTextData, Engine::CancellationToken ct) override;
    void StartMoveAll() override;
    void ResetCounters() override;
    void DamageAllEnemies(int damage) override;
    void SetDropOverride(int count) override;

    void Dispose() override;

    int SpawnedCount() const { return _spawnedCount; }
    int KilledCount() const { return _killedCount; }
    int DeadCount() const { return _deadCount; }
    // Every enemy spawned and not yet pruned (disposed ones go at the next spawn or nearest-enemy query).
    const std::vector<std::shared_ptr<EnemyModel>>& LiveEnemies() const { return _liveEnemies; }

    static constexpr float CoinDropInterval = 0.04f;
    static constexpr int MaxCoinsPerKill = MasterLimits::MaxCoinsShown;

private:
    static Engine::Task<void> SpawnGroupAsync(std::shared_ptr<EnemyService> self, std::vector<int> enemyIdList,
                                              bool isBoss, bool isAutoMoveStart,
                                              Engine::Ref<Engine::RectTransform> directPos,
                                              Engine::CancellationToken ct);
    Engine::Task<std::shared_ptr<EnemyModel>> CreateEnemyAsync(int enemyId, float positionYRate,
                                                               Engine::Ref<Engine::RectTransform> directPos,
                                                               bool isSpawn, Engine::CancellationToken ct);
    void FinishGroup(const std::vector<std::shared_ptr<EnemyModel>>& group, bool isBoss, bool isAutoMoveStart);
    void SubscribeEnemy(const std::shared_ptr<EnemyModel>& enemy);
    void OnEnemyKilled(bool isBoss, int dropMoney, Engine::Vector3 position);
    void DropCoins(int amount, Engine::Vector3 position);
    void OnEnemyDead(bool isBoss);
    // Ends a wave that reached the fight with nothing spawned (an enemy text that names no enemy).
    static Engine::Task<void> EndEmptyWaveAsync(std::weak_ptr<EnemyService> service, Engine::CancellationToken ct);
    void CheckWaveCounts();
    // One coin worth `amount`: counted at once, shown by the box when it lands.
    static Engine::Task<void> DropCoinAsync(std::shared_ptr<CounterBoxModel> target, int amount, float delaySecond,
                                            Engine::Vector3 position, Engine::CancellationToken ct);
    Engine::Task<void> FireEnemyAttackAsync(Engine::Vector3 position, int power, int enemyAttackId,
                                            Engine::CancellationToken ct);
    void RemoveDisposed();

    Engine::CompositeDisposable _subscriptions;
    Engine::CancellationTokenSource _lifetime;
    Engine::Ref<IMainCanvas> _mainCanvas;
    std::shared_ptr<IEnemyFactory> _enemyFactory;
    std::shared_ptr<IEnemyAttackFactory> _enemyAttackFactory;
    std::shared_ptr<MoneyModel> _moneyModel;
    std::shared_ptr<CardTokenModel> _cardTokenModel;
    std::shared_ptr<CounterBoxModel> _dropTarget;
    std::shared_ptr<BattlePhaseModel> _phaseModel;
    std::shared_ptr<PlayerModel> _playerModel;
    std::shared_ptr<BossHpGaugeModel> _bossHpGaugeModel;
    std::vector<std::shared_ptr<EnemyModel>> _liveEnemies;
    int _spawnedCount = 0;
    int _killedCount = 0;
    int _deadCount = 0;
    int _dropOverride = 0;
    // Each wave reports its defeat and its end once, however its counts were reached.
    bool _allDeadReported = false;
    bool _waveEndReported = false;
    bool _disposed = false;
};
