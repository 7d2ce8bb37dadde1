#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Starts its animator's current state at a random point of the cycle, so that copies of one animation play out of
// step. Object templates attach it where they want that.
class animationRandom : public Engine::Component {
public:
    animationRandom() = default;
    animationRandom(const animationRandom& other) = default;

    Engine::Ref<Engine::Animator> animator;

    void Start() override;
};
