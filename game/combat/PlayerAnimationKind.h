/*
 * Defines the player's animation states and the table that gives each one its text name.
 */
#pragma once

#include <string_view>
#include <utility>

#include "game/services/AnimatorStateController.h"

// The player's animator states, named as these values are.
enum class PlayerAnimationKind : int {
    Idle = 0,
    Attack = 1,
    Walk = 2,
    Dead = 3,
};

// A new state needs a row here too, since the names come only from this table.
template <>
struct EnumValueNames<PlayerAnimationKind> {
    static constexpr std::pair<PlayerAnimationKind, std::string_view> Values[] = {
        {PlayerAnimationKind::Idle, "Idle"},
        {PlayerAnimationKind::Attack, "Attack"},
        {PlayerAnimationKind::Walk, "Walk"},
        {PlayerAnimationKind::Dead, "Dead"},
    };
};
