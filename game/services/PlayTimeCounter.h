#pragma once

#include <functional>
#include <optional>

#include "engine/reactive/Disposable.h"
#include "game/services/ElapsedSecondsCounter.h"

// The player's total play time in whole seconds, for the whole run of the application. It counts on unscaled
// time, so pausing or speeding up the game changes nothing; it is idle until StartCounting.
class PlayTimeCounter : public Engine::IDisposable {
public:
    PlayTimeCounter() = default;
    PlayTimeCounter(const PlayTimeCounter&) = delete;
    PlayTimeCounter& operator=(const PlayTimeCounter&) = delete;

    // Counts on from `startSeconds` (the saved total); each new second becomes Seconds and is passed to
    // `onSecondsChanged`. A second call starts over with the new start and callback.
    void StartCounting(int startSeconds, std::function<void(int)> onSecondsChanged);
    // Adds this frame's unscaled time; nothing before StartCounting.
    void Tick();
    void Dispose() override {}

    // Read by the interstitial timing, the analytics events and the ad requests.
    int Seconds = 0;

private:
    std::optional<ElapsedSecondsCounter> _counter;
    std::function<void(int)> _onSecondsChanged;
};
