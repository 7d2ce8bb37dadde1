/*
 * Feeds combat clock time to a seconds counter and passes each second it reports to the callback.
 */
#include "game/battle_shared/BattlePlayTimeCounter.h"

#include "game/battle_shared/GameClocks.h"

void BattlePlayTimeCounter::Setup(int startSeconds, std::function<void(int)> onSecondsChanged) {
    _seconds = startSeconds;
    _onSecondsChanged = std::move(onSecondsChanged);
    // Replaces any earlier counter. The callback holds this object's address.
    _counter.emplace(startSeconds, [this](int seconds) { OnSecondsChanged(seconds); });
}

void BattlePlayTimeCounter::Tick() {
    if (_counter) _counter->Tick(GameClocks::CombatClock().DeltaTime());
}

void BattlePlayTimeCounter::OnSecondsChanged(int seconds) {
    // Stored first, so the callback already reads the new Seconds.
    _seconds = seconds;
    if (_onSecondsChanged) _onSecondsChanged(seconds);
}
