#pragma once

#include "engine/core/Event.h"

// One channel of the battle's time: the global scaled frame time, standing still while the channel is paused.
// Pause requests nest; the channel runs again only once every request has been withdrawn.
class PausableClock {
public:
    PausableClock() = default;
    PausableClock(const PausableClock&) = delete;
    PausableClock& operator=(const PausableClock&) = delete;

    // Seconds of this frame: the global scaled delta (GameTimeScale), 0 while paused.
    float DeltaTime() const;
    // The engine's unscaled delta, paused or not.
    float UnscaledDeltaTime() const;
    bool IsPaused() const { return _pauseCount > 0; }
    int PauseCount() const { return _pauseCount; }

    // Adds one pause request (true) or withdraws one (false). OnPausedChanged hears only the flips between
    // running and paused; withdrawing from a running channel does nothing.
    void SetPaused(bool paused);
    // Drops every request at once, without telling OnPausedChanged.
    void Reset();

    // Called with true when the channel stops and false when it runs again.
    Engine::Event<bool> OnPausedChanged;

private:
    float _pauseFactor = 1.0f;
    float _speedFactor = 1.0f;  // nothing in the game changes it
    int _pauseCount = 0;
};
