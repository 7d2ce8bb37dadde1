#pragma once

// The phase of one lane cycle.
enum class CardLaneState : int {
    Stopped = 0,
    Running = 1,
    AllInDeck = 2,
    AllInGraveyard = 3,
};
