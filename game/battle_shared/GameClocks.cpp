/*
 * Three separate clock objects are handed out by reference, so a pause on one leaves the others
 * running; a reset keeps their subscribers.
 */
#include "game/battle_shared/GameClocks.h"

PausableClock& GameClocks::CombatClock() {
    static PausableClock clock;
    return clock;
}

PausableClock& GameClocks::CardClock() {
    static PausableClock clock;
    return clock;
}

PausableClock& GameClocks::EffectClock() {
    static PausableClock clock;
    return clock;
}

void GameClocks::ResetAll() {
    CombatClock().Reset();
    CardClock().Reset();
    EffectClock().Reset();
}
