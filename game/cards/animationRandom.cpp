/*
 * Replays the animator's current state on layer 0 from a random normalised time between 0 and 1.
 */
#include "game/cards/animationRandom.h"

#include "engine/core/Random.h"

void animationRandom::Start() {
    Engine::Animator* target = animator.Get();
    if (!target || !target->Controller()) return;
    const Engine::AnimatorStateInfo state = target->GetCurrentAnimatorStateInfo(0);
    target->Play(state.shortNameHash, 0, Engine::Random::Range(0.0f, 1.0f));
}
