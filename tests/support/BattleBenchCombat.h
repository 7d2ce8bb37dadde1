#pragma once

// The battle bench's combat pieces that stand in for parts of the battle not built yet:
// - BenchTarget: something damageable on the enemy body layer where an enemy would stand, counting its hits, and
//   BenchErasable, an enemy projectile's erasable side;
// - BenchTargets: the nearest-target question the card activation asks, answered from the live bench targets (the
//   enemy service answers it once enemies exist);
// - FireCard: what the card activation does for an attack card fired from the lane, without buffs, criticals or
//   rank bonuses (in BattleBench itself).

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "game/combat/AttackData.h"
#include "game/combat/CombatLayers.h"
#include "game/combat/IDamageable.h"
#include "game/combat/IErasable.h"

namespace Testing {

class BenchTarget : public Engine::Component, public IDamageable {
public:
    int DamageableId() const override { return id; }
    void TakeDamage(const AttackData::Ptr& attackData) override {
        ++hits;
        damage += attackData ? attackData->Power() : 0.0f;
    }

    // A 160 x 160 body at `canvasPosition` under the enemy root (canvas units).
    static BenchTarget* Place(Engine::Transform* enemyRoot, int id, Engine::Vector2 canvasPosition) {
        Engine::GameObject* go = Engine::GameObject::CreateUI("BenchTarget", enemyRoot);
        go->SetLayer(CombatLayers::EnemyBody);
        go->GetRectTransform()->SetSizeDelta({160, 160});
        go->GetRectTransform()->SetAnchoredPosition(canvasPosition);
        go->AddComponent<Engine::BoxCollider2D>()->SetSize({160, 160});
        auto* target = go->AddComponent<BenchTarget>();
        target->id = id;
        return target;
    }

    int id = 0;
    int hits = 0;
    float damage = 0.0f;
};

class BenchErasable : public Engine::Component, public IErasable {
public:
    void Erase() override {
        ++erased;
        Engine::Object::Destroy(GetGameObject());
    }
    static BenchErasable* Place(Engine::Transform* parent, Engine::Vector2 canvasPosition) {
        Engine::GameObject* go = Engine::GameObject::CreateUI("BenchErasable", parent);
        go->SetLayer(CombatLayers::EnemyAttack);
        go->GetRectTransform()->SetAnchoredPosition(canvasPosition);
        go->AddComponent<Engine::BoxCollider2D>()->SetSize({60, 60});
        return go->AddComponent<BenchErasable>();
    }
    int erased = 0;
};

// The nearest-target seam: the position of the live target nearest to `from` (x-y distance), if any.
class BenchTargets {
public:
    void Add(BenchTarget* target) { _targets.emplace_back(target); }
    std::optional<Engine::Vector3> NearestTargetPosition(Engine::Vector3 from) const {
        std::optional<Engine::Vector3> best;
        float bestDistance = std::numeric_limits<float>::max();
        for (const Engine::Ref<BenchTarget>& t : _targets) {
            if (!t) continue;
            const Engine::Vector3 p = t->GetTransform()->Position();
            const float d = (p.x - from.x) * (p.x - from.x) + (p.y - from.y) * (p.y - from.y);
            if (d < bestDistance) {
                bestDistance = d;
                best = p;
            }
        }
        return best;
    }

private:
    std::vector<Engine::Ref<BenchTarget>> _targets;
};

}  // namespace Testing
