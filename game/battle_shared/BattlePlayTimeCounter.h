#pragma once

#include <functional>
#include <optional>

#include "engine/reactive/Disposable.h"
#include "game/services/ElapsedSecondsCounter.h"

// The whole seconds the player has spent fighting, over all runs. It counts the combat clock's time, so walks,
// menus and pauses add nothing and a faster battle counts faster; it is idle until Setup.
class BattlePlayTimeCounter : public Engine::IDisposable {
public:
    BattlePlayTimeCounter() = default;
    BattlePlayTimeCounter(const BattlePlayTimeCounter&) = delete;
    BattlePlayTimeCounter& operator=(const BattlePlayTimeCounter&) = delete;

    // Counts on from `startSeconds` (the saved total); each new whole second becomes Seconds and is passed to
    // `onSecondsChanged`.
    void Setup(int startSeconds, std::function<void(int)> onSecondsChanged);
    // Adds this frame's combat clock time; nothing before Setup.
    void Tick();
    void Dispose() override {}

    // Read by the analytics events and the ad requests.
    int Seconds() const { return _seconds; }

private:
    void OnSecondsChanged(int seconds);

    std::optional<ElapsedSecondsCounter> _counter;
    std::function<void(int)> _onSecondsChanged;
    int _seconds = 0;
};
