/*
 * Tells whether the battle background is at rest or moving.
 */
#pragma once

#include <cstdint>

enum class BattleBgScrollState : int32_t {
    Stopped = 0,
    Scrolling = 1,
};
