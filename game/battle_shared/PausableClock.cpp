/*
 * Turns a count of pause requests into a factor of 0 or 1 that multiplies the frame time, and
 * reports the changes between the two.
 */
#include "game/battle_shared/PausableClock.h"

#include <algorithm>
#include <limits>

#include "game/services/GameTimeScale.h"

float PausableClock::DeltaTime() const {
    return GameTimeScale::GetDeltaTime() * _pauseFactor * _speedFactor;
}

float PausableClock::UnscaledDeltaTime() const {
    return GameTimeScale::GetUnscaledDeltaTime();
}

void PausableClock::SetPaused(bool paused) {
    const int old = _pauseCount;
    int next = old;
    if (paused) {
        if (old < std::numeric_limits<int>::max()) next = old + 1;
    } else {
        next = old - 1;
    }
    // Withdrawing at 0 gives -1, stored as 0, and counts as no flip; going from 1 to 2 is no flip
    // either.
    _pauseCount = std::max(next, 0);
    _pauseFactor = next > 0 ? 0.0f : 1.0f;
    const bool flipped = (old <= 0 && next > 0) || (old > 0 && next <= 0);
    if (flipped) OnPausedChanged.Invoke(paused);
}

void PausableClock::Reset() {
    _pauseCount = 0;
    _pauseFactor = 1.0f;
}
