/*
 * Passes a hit on when both a callback and attack data are present, and drops it otherwise.
 */
#include "game/combat/DamageableCollision.h"

#include "engine/core/GameObject.h"

void DamageableCollision::Reset() { _collider = GetComponent<Engine::Collider2D>(); }

// A later call replaces both the id and the callback.
void DamageableCollision::Setup(int damageableId, DamageCallback onDamage) {
    this->damageableId = damageableId;
    this->onDamage = std::move(onDamage);
}

void DamageableCollision::TakeDamage(const AttackData::Ptr& attackData) {
    if (onDamage && attackData) onDamage(attackData);
}

void DamageableCollision::SetColliderEnable(bool enabled) {
    if (Engine::Collider2D* c = _collider.Get()) c->SetEnabled(enabled);
}
