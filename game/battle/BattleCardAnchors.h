#pragma once

#include "game/battle/BattleCardInitParam.h"

// Where the battle cards go on the battle screen: the deck pile, the belt's two ends, the activation point, the
// graveyard and the slot of a newly picked card.
class BattleCardAnchors {
public:
    BattleCardAnchors() = default;
    explicit BattleCardAnchors(BattleCardInitParam::Anchors anchors) : Anchors(anchors) {}

    BattleCardInitParam::Anchors Anchors;
};
