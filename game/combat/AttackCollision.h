#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/physics2d/Collider2D.h"

class IDamageable;
class IErasable;

// The trigger of an attack object. Every physics step it reports each damageable and each erasable thing it
// overlaps (a contact that lasts is reported again every step); its owner decides what counts.
class AttackCollision : public Engine::Component, public Engine::ITriggerListener2D {
public:
    // The damageable, the hit position (halfway between the two objects) and the target's position.
    using DamageableCallback = std::function<void(IDamageable&, Engine::Vector3, Engine::Vector3)>;
    using ErasableCallback = std::function<void(IErasable&)>;

    AttackCollision() = default;
    // A copy keeps the collider, not the callbacks of the original's owner.
    AttackCollision(const AttackCollision& other) : Component(other), _collider(other._collider) {}

    void SetCollider(Engine::Collider2D* collider) { _collider = collider; }
    Engine::Collider2D* Collider() const { return _collider.Get(); }
    // What adding the component in an editor does: takes the collider on the same object.
    void Reset();

    void Setup(DamageableCallback onHitDamageable, ErasableCallback onHitErasable);
    void SetColliderEnable(bool enabled);

    void OnTriggerStay2D(Engine::Collider2D& other) override;

private:
    Engine::Ref<Engine::Collider2D> _collider;
    DamageableCallback onHitDamageable;
    ErasableCallback onHitErasable;
};
