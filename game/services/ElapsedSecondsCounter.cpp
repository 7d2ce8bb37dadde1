/*
 * Floors the running total on each tick and calls the listener only when that beats the last
 * second sent, so a total that goes down stays silent until it passes that second again.
 */
#include "game/services/ElapsedSecondsCounter.h"

#include "engine/core/Mathf.h"

ElapsedSecondsCounter::ElapsedSecondsCounter(double startSeconds, std::function<void(int)> onSecondChanged)
    : _totalSeconds(startSeconds), _onSecondChanged(std::move(onSecondChanged)) {}

void ElapsedSecondsCounter::Tick(double deltaSeconds) {
    _totalSeconds += deltaSeconds;
    const int second = Engine::Mathf::FloorToInt(_totalSeconds);
    if (second <= _lastSecond) return;
    if (_onSecondChanged) _onSecondChanged(second);
    _lastSecond = second;
}
