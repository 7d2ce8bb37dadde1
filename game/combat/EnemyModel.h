#pragma once

#include "engine/core/Vector3.h"
#include "engine/reactive/Disposable.h"
#include "engine/reactive/Observable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "engine/reactive/Subject.h"
#include "game/combat/AttackData.h"
#include "game/combat/EnemyState.h"

// What a defeat hands the enemy service: whether the boss fell, its coins and where they pop out.
struct EnemyKill {
    bool IsBoss = false;
    int DropMoney = 0;
    Engine::Vector3 Position;
};

// One enemy's numbers and state, and what happens to it. The numbers come straight from its master row.
class EnemyModel : public Engine::IDisposable {
public:
    EnemyModel(int enemyId, float maxHp, int power, int longRangePower, int directAttackId, int longRangeAttackId,
               int dropMoney);
    EnemyModel(const EnemyModel&) = delete;
    EnemyModel& operator=(const EnemyModel&) = delete;
    ~EnemyModel() override = default;

    int DamageableId() const { return _damageableId; }
    int EnemyId() const { return _enemyId; }
    float MaxHp() const { return _maxHp; }
    int Power() const { return _power; }
    int LongRangePower() const { return _longRangePower; }
    int DirectAttackId() const { return _directAttackId; }
    int LongRangeAttackId() const { return _longRangeAttackId; }
    int DropMoney() const { return _dropMoney; }
    bool IsDisposed() const { return _isDisposed; }

    // A defeated enemy stays defeated: a fight that starts while it dies does not set it moving, where a second
    // hit would count a second defeat.
    void SetState(EnemyState state) {
        if (_state.Value() < EnemyState::HpZero) _state.SetValue(state);
    }
    // Only a standing enemy starts moving.
    void StartMove();
    void RequestDirectAttack() { _directAttackRequested.OnNext(Engine::Unit{}); }
    void RequestLongRangeAttack() { _longRangeAttackRequested.OnNext(Engine::Unit{}); }
    void SetBoss() { _isBoss.SetValue(true); }
    void SetHpGaugeVisible(bool visible) { _isHpGaugeVisible.SetValue(visible); }
    Engine::Vector3 GetPosition() const { return _position.Value(); }
    void SetPosition(Engine::Vector3 position) { _position.SetValue(position); }
    float GetHp() const { return _hp.Value(); }
    void ClearFrozen() { _frozenTime.SetValue(0.0f); }
    void SetDead();
    bool IsDead() const { return _state.Value() == EnemyState::Dead; }

    // Ignored once the hit points are gone. A freezing hit replaces what is left of an earlier freeze.
    void ApplyEnemyDamage(const AttackData& data);

    const Engine::ReactiveProperty<EnemyState>& State() const { return _state; }
    const Engine::ReactiveProperty<float>& Hp() const { return _hp; }
    const Engine::ReactiveProperty<float>& HpRate() const { return _hpRate; }
    const Engine::ReactiveProperty<Engine::Vector3>& Position() const { return _position; }
    const Engine::ReactiveProperty<float>& FrozenTime() const { return _frozenTime; }
    const Engine::ReactiveProperty<bool>& IsHpGaugeVisible() const { return _isHpGaugeVisible; }
    const Engine::ReactiveProperty<bool>& IsBoss() const { return _isBoss; }
    const Engine::Subject<Engine::Unit>& DirectAttackRequested() const { return _directAttackRequested; }
    const Engine::Subject<Engine::Unit>& LongRangeAttackRequested() const { return _longRangeAttackRequested; }
    const Engine::Subject<EnemyKill>& Killed() const { return _killed; }
    const Engine::Subject<bool>& Died() const { return _died; }

    void Dispose() override;

    // The id the next enemy gets; for tests that count ids from a known start.
    static int PeekNextId() { return _nextId; }
    static void SetNextId(int id) { _nextId = id; }

private:
    // The counter is shared by the whole process; past the int range it goes on from the lowest value.
    static int TakeNextId();
    static inline int _nextId = 0;

    int _damageableId;
    int _enemyId;
    float _maxHp;
    int _power;
    int _longRangePower;
    int _directAttackId;
    int _longRangeAttackId;
    int _dropMoney;
    Engine::ReactiveProperty<EnemyState> _state{EnemyState::Appear};
    Engine::ReactiveProperty<float> _hp;
    Engine::ReactiveProperty<float> _hpRate{1.0f};
    Engine::ReactiveProperty<Engine::Vector3> _position;
    Engine::ReactiveProperty<float> _frozenTime{0.0f};
    Engine::ReactiveProperty<bool> _isHpGaugeVisible{true};
    Engine::ReactiveProperty<bool> _isBoss{false};
    Engine::Subject<Engine::Unit> _directAttackRequested;
    Engine::Subject<Engine::Unit> _longRangeAttackRequested;
    Engine::Subject<EnemyKill> _killed;
    Engine::Subject<bool> _died;
    bool _isDisposed = false;
};
