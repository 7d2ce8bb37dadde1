#pragma once

// One firing of a card: the numbers its face showed at that moment.
struct CardActivation {
    int CardId = 0;
    int Power = 0;
    int AdditivePower = 0;
    int HitCount = 0;
    // False for an additional attack fired after another card.
    bool FromLane = true;
};
