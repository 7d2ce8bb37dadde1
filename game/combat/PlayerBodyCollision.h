/*
 * Makes the player a target: TakeDamage passes the attack's hit record on to the callback given to
 * Setup.
 */
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "game/combat/IDamageable.h"

// The player's body; its id is always 1.
class PlayerBodyCollision : public Engine::Component, public IDamageable {
public:
    static constexpr int kDamageableId = 1;
    using DamageCallback = std::function<void(const AttackData::Ptr&)>;

    PlayerBodyCollision() = default;
    // The callback is not copied, so a copy ignores damage until its own Setup.
    PlayerBodyCollision(const PlayerBodyCollision& other) : Component(other) {}

    void Setup(DamageCallback onDamage) { this->onDamage = std::move(onDamage); }
    int DamageableId() const override { return kDamageableId; }
    void TakeDamage(const AttackData::Ptr& attackData) override {
        // A hit without a record is dropped here, so the callback can rely on having one.
        if (onDamage && attackData) onDamage(attackData);
    }

private:
    DamageCallback onDamage;
};
