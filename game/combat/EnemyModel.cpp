#include "game/combat/EnemyModel.h"

#include <algorithm>
#include <cstdint>

EnemyModel::EnemyModel(int enemyId, float maxHp, int power, int longRangePower, int directAttackId,
                       int longRangeAttackId, int dropMoney)
    : _damageableId(TakeNextId()),
      _enemyId(enemyId),
      _maxHp(maxHp),
      _power(power),
      _longRangePower(longRangePower),
      _directAttackId(directAttackId),
      _longRangeAttackId(longRangeAttackId),
      _dropMoney(dropMoney),
      _hp(maxHp) {}

int EnemyModel::TakeNextId() {
    const int id = _nextId;
    _nextId = static_cast<int>(static_cast<uint32_t>(_nextId) + 1u);
    return id;
}

void EnemyModel::StartMove() {
    if (_state.Value() == EnemyState::Appear) _state.SetValue(EnemyState::Move);
}

void EnemyModel::SetDead() {
    _state.SetValue(EnemyState::Dead);
    _died.OnNext(_isBoss.Value());
}

void EnemyModel::ApplyEnemyDamage(const AttackData& data) {
    if (_state.Value() > EnemyState::LongRangeAttack) return;
    _hp.SetValue(std::max(_hp.Value() - data.Power(), 0.0f));
    // A row without hit points is defeated by the first hit, not left at a NaN rate.
    _hpRate.SetValue(_maxHp > 0.0f ? _hp.Value() / _maxHp : 0.0f);
    if (_hp.Value() <= 0.0f) {
        _state.SetValue(EnemyState::HpZero);
        _killed.OnNext({_isBoss.Value(), _dropMoney, _position.Value()});
    }
    // Told even when equal to the last freeze, so a new freezing hit always starts its freeze afresh.
    if (data.FrozenSeconds() > 0.0f) _frozenTime.SetValueAndForceNotify(data.FrozenSeconds());
}

void EnemyModel::Dispose() {
    _isDisposed = true;
    _state.Dispose();
    _hp.Dispose();
    _hpRate.Dispose();
    _position.Dispose();
    _frozenTime.Dispose();
    _isHpGaugeVisible.Dispose();
    _isBoss.Dispose();
    _directAttackRequested.Dispose();
    _longRangeAttackRequested.Dispose();
    _killed.Dispose();
    _died.Dispose();
}
