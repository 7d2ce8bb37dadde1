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

AttackCollision::TargetList::iterator AttackCollision::FindTarget(int id) {
    return std::lower_bound(_targets.begin(), _targets.end(), id,
                            [](const Target& t, int wanted) { return t.id < wanted; });
}

AttackCollision::Found AttackCollision::LookUp(Engine::GameObject& go) {
    const int id = go.GetInstanceID();
    // An attack through a crowd meets each of its many contacts every step, one after the other in id order, and
    // a stay asks for the same target twice (its damageable, then its erasable): the entry found last, then the
    // one after it, before a search.
    const auto at = [&](size_t i) { return i < _targets.size() && _targets[i].id == id; };
    auto it = at(_cursor - 1) ? _targets.begin() + static_cast<std::ptrdiff_t>(_cursor - 1)
              : at(_cursor)   ? _targets.begin() + static_cast<std::ptrdiff_t>(_cursor)
                              : FindTarget(id);
    if (it == _targets.end() || it->id != id) {
        // Exits take the entries out; one whose exit never came (this attack was disabled then) is dropped when
        // the list has doubled since it was last pruned. (Pruning reads every entry's life: at each newcomer, an
        // attack through a crowd would pay that for all its live contacts.)
        if (_targets.size() >= _pruneAt) {
            std::erase_if(_targets, [](const Target& t) { return !t.object; });
            _pruneAt = std::max(kPruneAt, 2 * _targets.size());
            it = FindTarget(id);
        }
        it = _targets.insert(it, Target{id, 0, nullptr, nullptr, Engine::Ref<Engine::GameObject>(&go)});
    }
    _cursor = static_cast<size_t>(it - _targets.begin()) + 1;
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
    if (!go) return;
    const int id = go->GetInstanceID();
    const auto it = FindTarget(id);
    if (it != _targets.end() && it->id == id) _targets.erase(it);
}
