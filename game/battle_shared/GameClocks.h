#pragma once

#include "game/battle_shared/PausableClock.h"

// The battle's three channels of time, so that the flow can stop one part of the battle while another moves:
// the cards stop while the player picks a card, yet coins still fly into the money box; a menu stops both.
// Each channel is made on first use and lives as long as the process.
class GameClocks {
public:
    // Channel 1: the player, its attacks, the enemies, the walk between waves, the battle's play time.
    static PausableClock& CombatClock();
    // Channel 2: the card lane and the battle cards' moves, the belt conveyor.
    static PausableClock& CardClock();
    // Channel 3: coins flying into the money box.
    static PausableClock& EffectClock();

    // Every channel running again with no request left, telling nobody: a new scene never inherits the pauses
    // of the one before.
    static void ResetAll();
};
