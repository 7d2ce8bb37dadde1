#pragma once

// The lane's six times in seconds, copied from the deck growth level's BattleDeckMaster row.
class CardLaneTiming {
public:
    // Between two cards leaving the deck: the countdown's reload value.
    float NextCardInterval = 0.0f;
    // One card's ride along the belt (also the belt's own speed).
    float LaneMoveTime = 0.0f;
    // From the deck to the start of the belt.
    float ToLaneTime = 0.0f;
    // From the activation point to the graveyard.
    float ToGraveyardTime = 0.0f;
    // The pause before each card when the cards go back to the deck.
    float ToDeckNextCardInterval = 0.0f;
    // One card's flight back to the deck.
    float ToDeckTime = 0.0f;
};
