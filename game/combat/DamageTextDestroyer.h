/*
 * Lets an animation clip end the life of an object, which is set from outside and need not be the
 * one this component sits on.
 */
#pragma once

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// Removes the damage number's object when its animation says so (the "DestroyTarget" event).
class DamageTextDestroyer : public Engine::Component, public Engine::IAnimationEventReceiver {
public:
    // The clip's event must carry this name, or the object stays.
    static constexpr const char* kEventName = "DestroyTarget";

    DamageTextDestroyer() = default;
    // The copy starts with the same target reference as its source.
    DamageTextDestroyer(const DamageTextDestroyer& other) : Component(other), _destroyTarget(other._destroyTarget) {}

    void SetDestroyTarget(Engine::GameObject* target) { _destroyTarget = target; }
    void DestroyTarget();
    void OnAnimationEvent(const Engine::AnimationEvent& event) override;

private:
    Engine::Ref<Engine::GameObject> _destroyTarget;
};
