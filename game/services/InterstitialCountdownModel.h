#pragma once

#include <optional>

#include "engine/reactive/Disposable.h"
#include "engine/reactive/ReactiveProperty.h"
#include "game/services/CountdownTimer.h"

enum class InterstitialCountdownState : int {
    Count = 0,  // the countdown runs (or stands at 0)
    Show = 1,   // an interstitial is to be shown now
};

// The application-wide countdown of play time to the next interstitial; it keeps its seconds across scenes.
// It counts on unscaled time; the scene's scheduler decides in which frames it ticks. Before Setup it has no
// timer: ticks, restarts and bonuses do nothing, SecondsLeft is 0 and it counts as expired.
class InterstitialCountdownModel : public Engine::IDisposable {
public:
    static constexpr int kDefaultIntervalSeconds = 90;

    InterstitialCountdownModel() = default;
    InterstitialCountdownModel(const InterstitialCountdownModel&) = delete;
    InterstitialCountdownModel& operator=(const InterstitialCountdownModel&) = delete;

    Engine::ReactiveProperty<int> SecondsLeft{0};
    Engine::ReactiveProperty<InterstitialCountdownState> State{InterstitialCountdownState::Count};

    // Only the first call of the process takes effect.
    void Setup(int seconds);
    // Advances by this frame's unscaled time while the state is Count.
    void Tick();
    bool IsExpired() const { return SecondsLeft.Value() <= 0; }
    // To Show when no second is left.
    void ShowIfExpired();
    // A full countdown again, counting.
    void Restart();
    // A reward bonus; never beyond the interval.
    void AddSeconds(int seconds);
    void Dispose() override;

    int IntervalSeconds() const { return _intervalSeconds; }
    bool HasTimer() const { return _timer.has_value(); }

private:
    int _intervalSeconds = kDefaultIntervalSeconds;
    std::optional<CountdownTimer> _timer;
};
