/*
 * Tells a fighting player from a dead one; PlayerModel starts in Battle.
 */
#pragma once

enum class PlayerState : int {
    Battle = 0,
    Dead = 1,
};
