/*
 * Compares an animation event's name with kEventName and destroys the linked object on a match;
 * other events are ignored.
 */
#include "game/combat/DamageTextDestroyer.h"

#include "game/services/SafeDestroyUtility.h"

void DamageTextDestroyer::DestroyTarget() { SafeDestroyUtility::SafeDestroy(_destroyTarget); }

void DamageTextDestroyer::OnAnimationEvent(const Engine::AnimationEvent& event) {
    if (event.functionName == kEventName) DestroyTarget();
}
