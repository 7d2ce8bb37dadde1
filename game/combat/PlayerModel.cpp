/*
 * Holds the player's numbers and announces each change through reactive properties and subjects.
 * Damage, healing and changes of the maximum write HP first and then recompute the HP rate, so
 * both stay in step once a call returns. Animation and jump requests are only passed on to
 * subscribers; nothing about them is stored here.
 */
#include "game/combat/PlayerModel.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/combat/CombatArithmetic.h"

namespace {
constexpr int kMaxShieldPerCall = 999;
}

void PlayerModel::SetupHp(int maxHp, float hp) {
    _maxHp.SetValue(static_cast<float>(maxHp));
    _hp.SetValue(hp);
    UpdateHpRate();
}

// The old maximum must be read before it is overwritten, since HP shifts by the difference. With
// 60 of 100 HP, a new maximum of 120 gives 80, and one of 30 gives 60 - 70 = -10, held at 0.
void PlayerModel::ChangeMaxHp(int maxHp) {
    const float old = _maxHp.Value();
    _maxHp.SetValue(static_cast<float>(maxHp));
    const float h = _hp.Value() + (static_cast<float>(maxHp) - old);
    _hp.SetValue(h < 0.0f ? 0.0f : std::min(static_cast<float>(maxHp), h));
    UpdateHpRate();
}

// The shield is read once, before it is reduced, and both results come from that value. A power of
// 50 against a shield of 30 leaves shield 0, takes 20 HP and reports 20; a power of 10 leaves
// shield 20, spares the HP and reports -20.
void PlayerModel::ApplyDamage(const AttackData& attackData) {
    if (isDamageBlocked) return;
    const float d = attackData.Power();
    const int s = _shield.Value();
    // In 64 bits: negating the int of a power at the bottom of the range would overflow.
    const int64_t left = static_cast<int64_t>(s) - static_cast<int64_t>(attackData.PowerAsInt());
    _shield.SetValue(static_cast<int>(std::clamp<int64_t>(left, 0, std::numeric_limits<int>::max())));
    const float rest = d - static_cast<float>(s);
    if (rest > 0.0f) {
        _hp.SetValue(std::max(0.0f, _hp.Value() - rest));
        UpdateHpRate();
        if (_hp.Value() <= 0.0f) _state.SetValue(PlayerState::Dead);
    }
    // Raised last, so a listener that reads the model finds shield, HP and state already updated.
    _damaged.OnNext(CombatArithmetic::Truncate(rest));
}

// Capped at the maximum. The state is left alone, so healing a dead player does not bring back
// Battle.
void PlayerModel::Heal(float amount) {
    _hp.SetValue(std::min(_maxHp.Value(), _hp.Value() + amount));
    UpdateHpRate();
}

// An amount of 1500 adds 999; the cap is per call, so repeated calls can take the shield higher.
void PlayerModel::AddShield(int amount) {
    _shield.SetValue(CombatArithmetic::SaturatingAdd(_shield.Value(), std::min(amount, kMaxShieldPerCall)));
}

// HP is restored before the state changes, so a listener to Battle already reads the new HP. With
// a maximum of 100 that is 50.
void PlayerModel::Revive() {
    if (_state.Value() != PlayerState::Dead) return;
    _hp.SetValue(_maxHp.Value() * 0.5f);
    UpdateHpRate();
    _state.SetValue(PlayerState::Battle);
    PlayIdle();
}

void PlayerModel::Jump(float power, std::function<void()> onReachTop) {
    _jumpRequested.OnNext({power, std::move(onReachTop)});
}

void PlayerModel::UpdateHpRate() {
    // No maximum (before the set-up, or a table that gives 0) is no rate, not a NaN for the gauge.
    const float maxHp = _maxHp.Value();
    _hpRate.SetValue(maxHp > 0.0f ? _hp.Value() / maxHp : 0.0f);
}

// Ends the streams for everyone who shares this model.
void PlayerModel::Dispose() {
    _state.Dispose();
    _maxHp.Dispose();
    _hp.Dispose();
    _hpRate.Dispose();
    _shield.Dispose();
    _position.Dispose();
    _idleRequested.Dispose();
    _attackRequested.Dispose();
    _walkRequested.Dispose();
    _jumpRequested.Dispose();
    _damaged.Dispose();
}
