#include "game/combat/AttackCollision.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/combat/IDamageable.h"
#include "game/combat/IErasable.h"

void AttackCollision::Reset() {
    _collider = GetComponent<Engine::Collider2D>();
}

void AttackCollision::Setup(DamageableCallback onHitDamageable, ErasableCallback onHitErasable) {
    this->onHitDamageable = std::move(onHitDamageable);
    this->onHitErasable = std::move(onHitErasable);
}

void AttackCollision::SetColliderEnable(bool enabled) {
    if (Engine::Collider2D* c = _collider.Get()) c->SetEnabled(enabled);
}

AttackCollision::Found AttackCollision::LookUp(Engine::GameObject& go) {
    // Kept in address order: an attack through a crowd meets each of its many contacts every step.
    const auto find = [this, &go] {
        return std::lower_bound(_targets.begin(), _targets.end(), &go,
                                [](const Target& t, const Engine::GameObject* raw) {
                                    return std::less<const Engine::GameObject*>()(t.raw, raw);
                                });
    };
    auto it = find();
    if (it == _targets.end() || it->raw != &go) {
        // Exits take the entries out; one whose exit never came (this attack was disabled then) is dropped when
        // the list has grown.
        constexpr size_t kPruneAt = 32;
        if (_targets.size() >= kPruneAt) {
            std::erase_if(_targets, [](const Target& t) { return !t.object; });
            it = find();
        }
        it = _targets.insert(it, Target{&go, Engine::Ref<Engine::GameObject>(&go)});
    } else if (!it->object) {
        *it = Target{&go, Engine::Ref<Engine::GameObject>(&go)};  // another object now at a gone one's address
    }
    Target& found = *it;
    if (found.version != go.ComponentsVersion()) {
        found.version = go.ComponentsVersion();
        found.damageable = go.GetComponent<IDamageable>();
        found.erasable = go.GetComponent<IErasable>();
    }
    return {found.damageable, found.erasable};
}

void AttackCollision::OnTriggerStay2D(Engine::Collider2D& other) {
    Engine::GameObject* go = other.GetGameObject();
    if (!go) return;
    // Keep the other side by Ref: the first callback may destroy it, or this attack, or end the contact.
    Engine::Ref<Engine::GameObject> otherObject(go);
    if (onHitDamageable) {
        if (IDamageable* damageable = LookUp(*go).damageable) {
            const Engine::Vector3 target = other.GetTransform()->Position();
            const Engine::Vector3 hit = (target + GetTransform()->Position()) * 0.5f;
            auto callback = onHitDamageable;  // the callback may replace itself
            callback(*damageable, hit, target);
        }
    }
    if (onHitErasable && otherObject) {
        if (IErasable* erasable = LookUp(*otherObject).erasable) {
            auto callback = onHitErasable;
            callback(*erasable);
        }
    }
}

void AttackCollision::OnTriggerExit2D(Engine::Collider2D& other) {
    const Engine::GameObject* go = other.GetGameObject();
    std::erase_if(_targets, [go](const Target& t) { return t.raw == go || !t.object; });
}
