/*
 * Names a card's two selection states and its ending state.
 */
#pragma once

enum class SelectCardState : int {
    Unselected = 0,
    Selected = 1,
    SelfDestroy = 2,
};
