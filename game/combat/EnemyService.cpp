/*
 * Spawns enemies in groups, keeps the list of living ones and decides when a wave is won and over.
 * Each spawn call ends in SpawnGroupAsync, which raises the spawned count first, creates the
 * enemies one by one through the factory and subscribes to each. Their kill and death events raise
 * two further counts, and CheckWaveCounts compares these with the spawned count to report first
 * the victory and then the wave's end to the phase model. Kills also drop coins, and attack
 * requests create enemy attacks. ResetCounters has to run between waves, before the next group is
 * spawned.
 */
#include "game/combat/EnemyService.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <limits>
#include <stdexcept>

#include "engine/async/Async.h"
#include "engine/core/BlockPool.h"
#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/core/Random.h"
#include "game/app/ApplicationManager.h"
#include "game/combat/CombatArithmetic.h"
#include "game/master/MasterLimits.h"
#include "game/master/MasterManager.h"
#include "game/services/StringParseUtility.h"

namespace {

constexpr int kIdListCapacity = 20;

// Null while there is no application. The callers differ: creating an enemy then throws, while an
// enemy attack is silently left out.
const MasterManager* Masters() {
    ApplicationManager* app = ApplicationManager::Instance();
    return app ? app->MasterManager() : nullptr;
}

}  // namespace

// _dropTarget is copied from the member _moneyModel, as the parameter has been moved from by then.
// Members are initialised in the order of their declaration, so _moneyModel must stay declared
// before _dropTarget.
EnemyService::EnemyService(Engine::Ref<IMainCanvas> mainCanvas, std::shared_ptr<IEnemyFactory> enemyFactory,
                           std::shared_ptr<IEnemyAttackFactory> enemyAttackFactory,
                           std::shared_ptr<MoneyModel> moneyModel, std::shared_ptr<CardTokenModel> cardTokenModel,
                           std::shared_ptr<BattlePhaseModel> phaseModel, std::shared_ptr<PlayerModel> playerModel,
                           std::shared_ptr<BossHpGaugeModel> bossHpGaugeModel)
    : _mainCanvas(std::move(mainCanvas)),
      _enemyFactory(std::move(enemyFactory)),
      _enemyAttackFactory(std::move(enemyAttackFactory)),
      _moneyModel(std::move(moneyModel)),
      _cardTokenModel(std::move(cardTokenModel)),
      _dropTarget(_moneyModel),
      _phaseModel(std::move(phaseModel)),
      _playerModel(std::move(playerModel)),
      _bossHpGaugeModel(std::move(bossHpGaugeModel)) {
    if (_phaseModel)
        _subscriptions.Add(_phaseModel->PhaseChanged().Subscribe([this](const BattlePhaseChange& change) {
            // Entering the fight catches up on what could not be reported outside it: a last kill
            // made in another phase, or a wave into which nothing was spawned. Enemies that are
            // there but not yet hit need nothing here.
            if (change.Current != BattlePhase::Battling) return;
            if (_killedCount > 0)
                CheckWaveCounts();
            else if (_spawnedCount == 0)
                EndEmptyWaveAsync(weak_from_this(), _lifetime.Token()).Forget();
        }));
}

EnemyService::~EnemyService() {
    Dispose();
}

// Returns null when nobody is left alive. The canvas's player anchor takes precedence over the
// position in the player model.
std::shared_ptr<EnemyModel> EnemyService::GetNearestEnemy() {
    if (_liveEnemies.empty()) return nullptr;
    RemoveDisposed();
    Engine::Vector3 player = _playerModel ? _playerModel->GetPosition() : Engine::Vector3::Zero();
    if (_mainCanvas)
        if (Engine::RectTransform* anchor = _mainCanvas->GetLocator(LocatorKind::Player)) player = anchor->Position();
    std::shared_ptr<EnemyModel> nearest;
    float best = std::numeric_limits<float>::infinity();
    for (const std::shared_ptr<EnemyModel>& enemy : _liveEnemies) {
        // An enemy can be dead but not yet disposed, and RemoveDisposed keeps it in the list, so
        // it has to be passed over here.
        if (enemy->IsDisposed() || enemy->IsDead()) continue;
        // Squared distances sort the same way as real ones and save the root. On a tie the enemy
        // earlier in the list stays.
        const float d = (enemy->GetPosition() - player).SqrMagnitude();
        if (d < best) {
            best = d;
            nearest = enemy;
        }
    }
    return nearest;
}

Engine::Task<void> EnemyService::SpawnEnemiesAsync(std::string enemiesTextData, bool isBoss, bool isAutoMoveStart,
                                                   Engine::CancellationToken ct) {
    std::vector<int> ids = StringParseUtility::ParseIdCountList(enemiesTextData, kIdListCapacity);
    // Only logged: the empty group still runs through and adds nothing to the count. If nothing
    // else was spawned, EndEmptyWaveAsync later closes the wave.
    if (ids.empty())
        Engine::Log::Error(fmt::format("EnemyService: the enemy text \"{}\" names no enemy", enemiesTextData));
    return SpawnGroupAsync(shared_from_this(), std::move(ids), isBoss, isAutoMoveStart, nullptr, std::move(ct));
}

Engine::Task<void> EnemyService::SpawnEnemiesAsync(std::vector<int> enemyIdList, bool isBoss, bool isAutoMoveStart,
                                                   Engine::CancellationToken ct) {
    return SpawnGroupAsync(shared_from_this(), std::move(enemyIdList), isBoss, isAutoMoveStart, nullptr, std::move(ct));
}

Engine::Task<void> EnemyService::SpawnEnemyAsync(int enemyId, bool isBoss, bool isAutoMoveStart,
                                                 Engine::Ref<Engine::RectTransform> directPos,
                                                 Engine::CancellationToken ct) {
    // A group of one. directPos travels with the init parameter to the presenter, which places the
    // view there instead of on the lane.
    return SpawnGroupAsync(shared_from_this(), {enemyId}, isBoss, isAutoMoveStart, std::move(directPos), std::move(ct));
}

Engine::Task<void> EnemyService::SpawnWaveAsync(std::string enemiesTextData, Engine::CancellationToken ct) {
    return SpawnEnemiesAsync(std::move(enemiesTextData), false, true, std::move(ct));
}

Engine::Task<void> EnemyService::SpawnGroupAsync(std::shared_ptr<EnemyService> self, std::vector<int> enemyIdList,
                                                 bool isBoss, bool isAutoMoveStart,
                                                 Engine::Ref<Engine::RectTransform> directPos,
                                                 Engine::CancellationToken ct) {
    const int count = static_cast<int>(std::min<size_t>(enemyIdList.size(), std::numeric_limits<int>::max()));
    // Counted before the first wait, so a wave cannot be won while part of it is loading: with
    // three ordered and the first felled at once, 1 of 3 is killed. Enemies that fail to appear
    // are taken off again at the end.
    self->_spawnedCount = CombatArithmetic::SaturatingAdd(self->_spawnedCount, count);

    // Sorted, so the first enemy of the list stands nearest to the lane's top.
    std::vector<float> rates;
    rates.reserve(enemyIdList.size());
    // One height per enemy, from 0 up to 1: a draw of 2500 gives 0.25. CreateEnemyAsync ignores it
    // when the row fixes its own height.
    for (size_t i = 0; i < enemyIdList.size(); ++i)
        rates.push_back(static_cast<float>(Engine::Random::Range(0, 10000)) / 10000.0f);
    std::sort(rates.begin(), rates.end());

    if (self->_liveEnemies.capacity() == 0) self->_liveEnemies.reserve(enemyIdList.size());
    self->RemoveDisposed();

    std::vector<std::shared_ptr<EnemyModel>> group;
    group.reserve(enemyIdList.size());
    std::exception_ptr error;
    try {
        for (size_t i = 0; i < enemyIdList.size(); ++i) {
            // A cancellation takes the same path as a failed load, so the enemies already made are
            // still finished and the count is corrected.
            if (ct.IsCancellationRequested()) throw Engine::OperationCanceledException();
            Engine::Task<std::shared_ptr<EnemyModel>> create =
                self->CreateEnemyAsync(enemyIdList[i], rates[i], directPos, isAutoMoveStart, ct);
            std::shared_ptr<EnemyModel> enemy = co_await create;
            if (!enemy) throw std::runtime_error("The enemy factory made no enemy");
            group.push_back(enemy);
            self->_liveEnemies.push_back(enemy);
            // Counted from the moment it exists: the next one may take frames to load, and a shot still in the
            // air can fell this one meanwhile.
            if (!self->_disposed) self->SubscribeEnemy(enemy);
        }
    } catch (...) {
        // Kept instead of passed on at once, because the enemies made so far must be started and
        // the counts put right before the caller hears of it.
        error = std::current_exception();
    }

    // The service can be disposed while an enemy loads. Nothing is started or counted then, but
    // the caller still gets the error.
    if (self->_disposed) {
        if (error) std::rethrow_exception(error);
        co_return;
    }
    // Whatever was made takes part in the wave as usual.
    self->FinishGroup(group, isBoss, isAutoMoveStart);
    if (error) {
        // Ordered 5, made 3: missing is 2 and the count drops from 5 to 3. A reset during the
        // loading may have lowered it already, hence the floor at 0. If those 3 have all fallen
        // meanwhile, no further event would come, so the counts are checked here.
        const int missing = count - static_cast<int>(group.size());
        self->_spawnedCount = std::max(self->_spawnedCount - missing, 0);
        self->CheckWaveCounts();
        std::rethrow_exception(error);
    }
}

Engine::Task<std::shared_ptr<EnemyModel>> EnemyService::CreateEnemyAsync(int enemyId, float positionYRate,
                                                                         Engine::Ref<Engine::RectTransform> directPos,
                                                                         bool isSpawn, Engine::CancellationToken ct) {
    const MasterManager* masters = Masters();
    const EnemyMasterRow* row = masters ? masters->EnemyMaster()->GetRow(enemyId, true) : nullptr;
    if (!row) throw std::runtime_error("No enemy with ID " + std::to_string(enemyId));
    const bool sky = row->MovementType == EnemyMoveKind::Sky || row->MovementType == EnemyMoveKind::SkyStop;
    auto locator = [this](LocatorKind kind) -> Engine::RectTransform* {
        return _mainCanvas ? _mainCanvas->GetLocator(kind) : nullptr;
    };
    // A negative PosYRateFix means not fixed, and the drawn rate is used; 0 is a valid fixed
    // height.
    const float heightRate = row->PosYRateFix >= 0.0f ? row->PosYRateFix : positionYRate;
    auto param = Engine::MakePooledShared<EnemyInitParam>(
        *row, locator(LocatorKind::EnemyRoot), locator(LocatorKind::EnemyStart), locator(LocatorKind::EnemyEnd),
        locator(sky ? LocatorKind::EnemySkyTop : LocatorKind::EnemyGroundTop),
        locator(sky ? LocatorKind::EnemySkyBottom : LocatorKind::EnemyGroundBottom), heightRate, std::move(directPos),
        isSpawn);
    // A local copy keeps the factory alive until the enemy is there, even if the service's own
    // members go first.
    std::shared_ptr<IEnemyFactory> factory = _enemyFactory;
    Engine::Task<std::shared_ptr<EnemyModel>> create = factory->CreateAsync(param, std::move(ct));
    std::shared_ptr<EnemyModel> enemy = co_await create;
    co_return enemy;
}

void EnemyService::FinishGroup(const std::vector<std::shared_ptr<EnemyModel>>& group, bool isBoss,
                               bool isAutoMoveStart) {
    // Without the automatic start the enemies stand until StartMoveAll is called.
    if (isAutoMoveStart)
        for (const std::shared_ptr<EnemyModel>& enemy : group) enemy->StartMove();
    if (!isBoss || group.empty()) return;
    // Only the first enemy becomes the boss. Creation stops at the first failure, so the front of
    // a non-empty group is also the first ID of the list.
    const std::shared_ptr<EnemyModel>& boss = group.front();
    _bossHpGaugeModel->Show();
    boss->SetBoss();
    EnemyModel* raw = boss.get();
    BossHpGaugeModel* gauge = _bossHpGaugeModel.get();
    _subscriptions.Add(boss->HpRate().Subscribe(
        [raw, gauge](float rate) { gauge->UpdateHp(CombatArithmetic::Truncate(raw->GetHp()), rate, true); }));
    // The boss's health is shown in the shared gauge, so the one on its own view is hidden.
    boss->SetHpGaugeVisible(false);
}

void EnemyService::SubscribeEnemy(const std::shared_ptr<EnemyModel>& enemy) {
    // The callbacks hang on the enemy's own streams. Capturing the shared pointer there would make
    // the enemy keep itself alive, so they get a plain one.
    EnemyModel* raw = enemy.get();
    _subscriptions.Add(enemy->Killed().Subscribe(
        [this](const EnemyKill& kill) { OnEnemyKilled(kill.IsBoss, kill.DropMoney, kill.Position); }));
    _subscriptions.Add(enemy->Died().Subscribe([this](bool isBoss) { OnEnemyDead(isBoss); }));
    _subscriptions.Add(enemy->DirectAttackRequested().Subscribe([this, raw](Engine::Unit) {
        FireEnemyAttackAsync(raw->GetPosition(), raw->Power(), raw->DirectAttackId(), _lifetime.Token()).Forget();
    }));
    _subscriptions.Add(enemy->LongRangeAttackRequested().Subscribe([this, raw](Engine::Unit) {
        // An ID of 0 or less marks an enemy without a long-range attack; the presenter rolls
        // without knowing this.
        if (raw->LongRangeAttackId() <= 0) return;
        FireEnemyAttackAsync(raw->GetPosition(), raw->LongRangePower(), raw->LongRangeAttackId(), _lifetime.Token())
            .Forget();
    }));
}

void EnemyService::OnEnemyKilled(bool isBoss, int dropMoney, Engine::Vector3 position) {
    // With an override of 50, ordinary enemies drop nothing and the boss drops 50. Without one,
    // each enemy drops its own DropMoney, limited to the maximum.
    if (_dropOverride <= 0 || isBoss) {
        int amount = _dropOverride;
        if (amount <= 0) {
            amount = dropMoney;
            if (amount > MasterLimits::MaxDropMoney)
                amount = MasterLimits::ClampCount(amount, MasterLimits::MaxDropMoney, "EnemyMaster", "DropMoney");
        }
        DropCoins(amount, position);
    }
    _killedCount = CombatArithmetic::SaturatingAdd(_killedCount, 1);
    CheckWaveCounts();
}

void EnemyService::DropCoins(int amount, Engine::Vector3 position) {
    if (amount <= 0) return;
    // However much a kill is worth, it shows a bounded row of coins; they share the amount, so all of it is counted.
    const int coins = std::min(amount, MaxCoinsPerKill);
    // Were the maximum 10, an amount of 23 would give share 2 and rest 3: three coins of 3 and
    // seven of 2, again 23. An amount below the maximum becomes coins of 1 each.
    const int share = amount / coins;
    const int rest = amount % coins;
    for (int i = 0; i < coins; ++i)
        DropCoinAsync(_dropTarget, share + (i < rest ? 1 : 0), static_cast<float>(i) * CoinDropInterval, position,
                      _lifetime.Token())
            .Forget();
}

void EnemyService::OnEnemyDead(bool /*isBoss*/) {
    // Counted apart from the kills, because the wave's end waits for this event while the victory
    // does not.
    _deadCount = CombatArithmetic::SaturatingAdd(_deadCount, 1);
    CheckWaveCounts();
}

void EnemyService::CheckWaveCounts() {
    // Won only in the fight: a last defeat while the knight is down (both fell at once) waits for the revive,
    // which brings the fight back; reported then, the phase would refuse it and the wave would never end.
    if (!_allDeadReported && _killedCount >= _spawnedCount && _phaseModel && _phaseModel->IsBattling()) {
        // Set before the call: the phase change it causes can lead back into this method, which
        // must not report the victory twice.
        _allDeadReported = true;
        _phaseModel->SetEnemyAllDead();
    }
    // The end comes only after the defeat, so a wave never ends before the phase heard that it was won.
    if (_allDeadReported && !_waveEndReported && _deadCount >= _spawnedCount) {
        _waveEndReported = true;
        // _phaseModel needs no check of its own here, since _allDeadReported is set only after it
        // was found.
        _phaseModel->EndWave();
    }
}

Engine::Task<void> EnemyService::EndEmptyWaveAsync(std::weak_ptr<EnemyService> service, Engine::CancellationToken ct) {
    // A frame later: ended inside the step to Battling, the wave would end before the flow had started the fight.
    auto frame = Engine::Async::NextFrame(ct);
    co_await frame;
    std::shared_ptr<EnemyService> self = service.lock();
    // All is checked again because a frame has passed: the service may be gone, something may have
    // spawned or the phase may have moved on. The weak pointer keeps the wait from holding the
    // service alive.
    if (!self || self->_disposed || self->_spawnedCount != 0 || !self->_phaseModel->IsBattling()) co_return;
    Engine::Log::Error("EnemyService: the wave has no enemy to fight; it ends at once");
    // With all counts at 0 both conditions hold, so victory and end are reported in this one call
    // while the fight is on.
    self->CheckWaveCounts();
}

Engine::Task<void> EnemyService::DropCoinAsync(std::shared_ptr<CounterBoxModel> target, int amount, float delaySecond,
                                               Engine::Vector3 position, Engine::CancellationToken ct) {
    if (delaySecond > 0.0f) {
        auto delay = Engine::Async::Delay(delaySecond, ct);
        co_await delay;
    } else if (ct.IsCancellationRequested()) {
        // The first coin has no delay to wait for, so nothing else would notice the cancellation.
        co_return;
    }
    // Added first, because Drop is given the new total: 100 and a coin of 3 show 103. The target
    // was fixed at the kill, so a later SetDropOverride does not redirect coins on their way.
    target->Add(amount, false);
    target->Drop(target->GetValue(), position);
}

Engine::Task<void> EnemyService::FireEnemyAttackAsync(Engine::Vector3 position, int power, int enemyAttackId,
                                                      Engine::CancellationToken ct) {
    const MasterManager* masters = Masters();
    const EnemyAttackMasterRow* found = masters ? masters->EnemyAttackMaster()->GetRow(enemyAttackId, true) : nullptr;
    if (!found) co_return;
    // Points at the row but shares ownership of the whole table, so the row stays valid for as
    // long as the attack holds it, without a copy.
    std::shared_ptr<const EnemyAttackMasterRow> row(masters->EnemyAttackMaster(), found);
    Engine::Transform* parent = _mainCanvas ? _mainCanvas->GetLocator(LocatorKind::EnemyAttack) : nullptr;
    EnemyAttackInitParam param(_playerModel->GetPosition(), parent, std::move(row), position,
                               static_cast<float>(power));
    std::shared_ptr<IEnemyAttackFactory> factory = _enemyAttackFactory;
    Engine::Task<EnemyAttackCreation> create = factory->CreateAsync(std::move(param), std::move(ct));
    // Nothing of the service is used after this wait, as this coroutine does not hold the service.
    co_await create;
}

void EnemyService::StartMoveAll() {
    for (const std::shared_ptr<EnemyModel>& enemy : _liveEnemies)
        if (!enemy->IsDisposed()) enemy->SetState(EnemyState::Move);
}

// Leaves _liveEnemies as it is. Run after a spawn call, it would wipe the count that call has just
// added.
void EnemyService::ResetCounters() {
    _spawnedCount = 0;
    _killedCount = 0;
    _deadCount = 0;
    _allDeadReported = false;
    _waveEndReported = false;
}

void EnemyService::DamageAllEnemies(int damage) {
    const AttackData data(static_cast<float>(damage), SoundId::SE_WeaponHit);
    // A copy: a defeat can reach code that spawns.
    const std::vector<std::shared_ptr<EnemyModel>> enemies = _liveEnemies;
    for (const std::shared_ptr<EnemyModel>& enemy : enemies)
        if (!enemy->IsDisposed()) enemy->ApplyEnemyDamage(data);
}

void EnemyService::SetDropOverride(int count) {
    // Switches the drops to card tokens whatever the count is, even when no override results.
    _dropTarget = _cardTokenModel;
    // 0 or less means no override: only a larger count is clamped.
    _dropOverride =
        count > MasterLimits::MaxBossChallengeReward
            ? MasterLimits::ClampCount(count, MasterLimits::MaxBossChallengeReward, "BossChallengeMaster", "Reward")
            : count;
}

void EnemyService::RemoveDisposed() {
    std::erase_if(_liveEnemies, [](const std::shared_ptr<EnemyModel>& e) { return e->IsDisposed(); });
}

void EnemyService::Dispose() {
    if (_disposed) return;
    _disposed = true;
    // Ends waiting coins, attacks being created and the empty-wave check. A group still loading
    // runs on its caller's token instead and stops at its own check of _disposed.
    _lifetime.Cancel();
    _lifetime.Dispose();
    _subscriptions.Dispose();
    _subscriptions.Clear();
}
