#pragma once

// A battle card's place in the lane cycle.
enum class BattleCardState : int {
    InDeck = 0,
    LaneMoving = 1,
    Activate = 2,
    Graveyard = 3,
    ReturnDeck = 4,
    NewCardGet = 5,
    NewCardStay = 6,
};
