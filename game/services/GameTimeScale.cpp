/*
 * Derives the engine's time scale from two request counters and a base speed. Each setter changes
 * one of these values and then calls ApplyTimeScale, which works the scale out afresh, so nested
 * requests may close in any order.
 */
#include "game/services/GameTimeScale.h"

#include <algorithm>
#include <limits>

#include "engine/core/Time.h"

void GameTimeScale::SetPaused(bool pause) {
    if (pause) {
        // Stops at the largest int, since one more increment would be signed overflow.
        if (_pauseCount < std::numeric_limits<int>::max()) ++_pauseCount;
    } else {
        _pauseCount = std::max(_pauseCount - 1, 0);
    }
    ApplyTimeScale();
}

void GameTimeScale::ClearPause() {
    _pauseCount = 0;
    ApplyTimeScale();
}

void GameTimeScale::SetBaseSpeed(float speed) {
    _baseSpeed = speed;
    ApplyTimeScale();
}

void GameTimeScale::PushNormalSpeed() {
    if (_normalSpeedCount < std::numeric_limits<int>::max()) ++_normalSpeedCount;
    ApplyTimeScale();
}

void GameTimeScale::PopNormalSpeed() {
    _normalSpeedCount = std::clamp(_normalSpeedCount - 1, 0, 99);
    ApplyTimeScale();
}

void GameTimeScale::ClearNormalSpeed() {
    _normalSpeedCount = 0;
    ApplyTimeScale();
}

float GameTimeScale::GetDeltaTime() {
    return Engine::Time::DeltaTime() * _deltaTimeScale;
}

float GameTimeScale::GetUnscaledDeltaTime() {
    return Engine::Time::UnscaledDeltaTime();
}

float GameTimeScale::GetFixedDeltaTime() {
    return Engine::Time::FixedDeltaTime() * _deltaTimeScale;
}

int GameTimeScale::GetFrameCount() {
    return Engine::Time::FrameCount();
}

// With a base speed of 2, a normal-speed request gives 1, a pause on top gives 0, and closing both
// returns to 2.
void GameTimeScale::ApplyTimeScale() {
    float scale = _baseSpeed;
    if (IsPaused())
        scale = 0.0f;
    else if (_normalSpeedCount > 0)
        scale = 1.0f;
    Engine::Time::SetTimeScale(scale);
}
