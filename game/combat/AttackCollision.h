#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/BlockPool.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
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
    void OnTriggerExit2D(Engine::Collider2D& other) override;

private:
    // What the other side of a contact offers, looked up once and kept while its object's components stay the
    // same (a contact is reported every step). Kept in the order of the objects' ids, which are never reused.
    struct Target {
        int id;
        uint64_t version = 0;
        IDamageable* damageable = nullptr;
        IErasable* erasable = nullptr;
        Engine::Ref<Engine::GameObject> object;  // only to drop entries whose exit never came
    };
    struct Found {
        IDamageable* damageable;
        IErasable* erasable;
    };
    using TargetList = std::vector<Target, Engine::BlockPoolAllocator<Target>>;  // attacks come and go: pooled
    // The first entry whose id is not below `id`.
    TargetList::iterator FindTarget(int id);
    Found LookUp(Engine::GameObject& go);

    Engine::Ref<Engine::Collider2D> _collider;
    TargetList _targets;
    // One past the entry found last, where the next lookups look first: a step reports an attack's contacts in the
    // order of the colliders' ids.
    size_t _cursor = 0;
    static constexpr size_t kPruneAt = 32;
    size_t _pruneAt = kPruneAt;
    DamageableCallback onHitDamageable;
    ErasableCallback onHitErasable;
};
