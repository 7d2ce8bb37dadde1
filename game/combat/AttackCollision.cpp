#include "game/combat/AttackCollision.h"

#include "engine/core/GameObject.h"
#include "game/combat/IDamageable.h"
#include "game/combat/IErasable.h"

void AttackCollision::Reset() { _collider = GetComponent<Engine::Collider2D>(); }

void AttackCollision::Setup(DamageableCallback onHitDamageable, ErasableCallback onHitErasable) {
    this->onHitDamageable = std::move(onHitDamageable);
    this->onHitErasable = std::move(onHitErasable);
}

void AttackCollision::SetColliderEnable(bool enabled) {
    if (Engine::Collider2D* c = _collider.Get()) c->SetEnabled(enabled);
}

void AttackCollision::OnTriggerStay2D(Engine::Collider2D& other) {
    Engine::GameObject* go = other.GetGameObject();
    if (!go) return;
    // Keep the other side by Ref: the first callback may destroy it, or this attack.
    Engine::Ref<Engine::GameObject> otherObject(go);
    if (onHitDamageable) {
        if (IDamageable* damageable = go->GetComponent<IDamageable>()) {
            const Engine::Vector3 target = other.GetTransform()->Position();
            const Engine::Vector3 hit = (target + GetTransform()->Position()) * 0.5f;
            auto callback = onHitDamageable;  // the callback may replace itself
            callback(*damageable, hit, target);
        }
    }
    if (onHitErasable && otherObject) {
        if (IErasable* erasable = otherObject->GetComponent<IErasable>()) {
            auto callback = onHitErasable;
            callback(*erasable);
        }
    }
}
