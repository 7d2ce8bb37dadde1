/*
 * Counts time down in fractional seconds and calls the listener when the floored value differs
 * from the last one seen. Tick does the comparing; AddTime reuses it with a zero step, so added
 * time is reported the same way.
 */
#include "game/services/CountdownTimer.h"

#include <algorithm>

#include "engine/core/Mathf.h"

CountdownTimer::CountdownTimer(int maxSeconds, std::function<void(int)> onSecondChanged)
    : _maxSeconds(maxSeconds),
      _remaining(static_cast<float>(maxSeconds)),
      _lastSecond(maxSeconds),
      _onSecondChanged(std::move(onSecondChanged)) {}

void CountdownTimer::Tick(float deltaSeconds) {
    if (_remaining <= 0.0f || _maxSeconds == 0) return;
    _remaining -= deltaSeconds;
    const int second = Engine::Mathf::FloorToInt(_remaining);
    if (second == _lastSecond) return;
    if (_onSecondChanged) _onSecondChanged(std::max(second, 0));
    // Kept as it is, also when negative, so 0 is reported once.
    _lastSecond = second;
}

void CountdownTimer::Reset() {
    _remaining = static_cast<float>(_maxSeconds);
    _lastSecond = _maxSeconds;
    if (_onSecondChanged) _onSecondChanged(_maxSeconds);
}

void CountdownTimer::AddTime(float seconds) {
    // With a maximum of 30, 28.5 left plus 5 is capped to 30, and the tick below reports 30.
    _remaining = std::min(_remaining + seconds, static_cast<float>(_maxSeconds));
    Tick(0.0f);
}
