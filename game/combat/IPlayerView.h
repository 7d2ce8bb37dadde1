/*
 * Interface that drives the player's HP gauge, animations and jumps, with a callback for the top
 * of a jump.
 */
#pragma once

#include <functional>

#include "game/combat/PlayerAnimationKind.h"

class IPlayerView {
public:
    virtual ~IPlayerView() = default;
    virtual void SetHpGauge(int hp, float rate, bool keepDamage) = 0;
    virtual void PlayAnimation(PlayerAnimationKind kind) = 0;
    virtual void Jump(float power, std::function<void()> onReachTop) = 0;
};
