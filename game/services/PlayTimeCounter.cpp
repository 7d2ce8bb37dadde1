/*
 * Feeds unscaled frame time to a seconds counter, whose reports update Seconds before the caller's
 * callback runs.
 */
#include "game/services/PlayTimeCounter.h"

#include "engine/core/Time.h"

void PlayTimeCounter::StartCounting(int startSeconds, std::function<void(int)> onSecondsChanged) {
    Seconds = startSeconds;
    _onSecondsChanged = std::move(onSecondsChanged);
    // The lambda holds this, so the object must stay in place; copying is deleted.
    _counter.emplace(startSeconds, [this](int second) {
        Seconds = second;
        if (_onSecondsChanged) _onSecondsChanged(second);
    });
}

void PlayTimeCounter::Tick() {
    if (_counter) _counter->Tick(Engine::Time::UnscaledDeltaTime());
}
