/*
 * Joins an enemy's collider to its damage handling: Setup installs an id and a callback, and
 * TakeDamage sends attack data to that callback.
 */
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/Collider2D.h"
#include "game/combat/IDamageable.h"

// An enemy's body: hands every hit to the callback its view installed.
class DamageableCollision : public Engine::Component, public IDamageable {
public:
    using DamageCallback = std::function<void(const AttackData::Ptr&)>;

    DamageableCollision() = default;
    // The id and the callback are not copied, so a clone drops its hits until its own Setup has
    // run.
    DamageableCollision(const DamageableCollision& other) : Component(other), _collider(other._collider) {}

    void SetCollider(Engine::Collider2D* collider) { _collider = collider; }
    void Reset();

    void Setup(int damageableId, DamageCallback onDamage);
    int DamageableId() const override { return damageableId; }
    void TakeDamage(const AttackData::Ptr& attackData) override;
    void SetColliderEnable(bool enabled);

private:
    Engine::Ref<Engine::Collider2D> _collider;
    int damageableId = 0;
    DamageCallback onDamage;
};
