/*
 * Stores each new amount before announcing it, so a listener that reads the model back finds the
 * new number.
 */
#include "game/combat/CounterBoxModel.h"

#include "game/combat/CombatArithmetic.h"

void CounterBoxModel::SetValue(int value) {
    _value.SetValue(value);
    _updated.OnNext({value, CounterUpdateMode::Immediately});
}

void CounterBoxModel::Add(int amount, bool notify) {
    // Adding -30 lowers the value by 30 and leaves the total alone.
    if (amount > 0) _total.SetValue(CombatArithmetic::SaturatingAdd(_total.Value(), amount));
    _value.SetValue(CombatArithmetic::SaturatingAdd(_value.Value(), amount));
    if (notify) _updated.OnNext({_value.Value(), CounterUpdateMode::CountUp});
}

void CounterBoxModel::Drop(int value, Engine::Vector3 position) {
    // Counted before the announcement, because a listener may call CompleteDrop while OnNext is
    // still running.
    _pendingDropCount = CombatArithmetic::SaturatingAdd(_pendingDropCount, 1);
    _dropped.OnNext({value, position});
}

void CounterBoxModel::CompleteDrop() {
    if (_pendingDropCount > 0) --_pendingDropCount;
}

void CounterBoxModel::Dispose() {
    _value.Dispose();
    _total.Dispose();
    _updated.Dispose();
    _dropped.Dispose();
}
