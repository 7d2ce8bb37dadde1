#pragma once

// The battle bench's combat pieces that stand in for parts of the battle not built yet:
// - BenchCombatCanvas: the battle screen's anchors (a camera canvas of 1080 x 1920 reference units showing 10 world
//   units of height) until the main canvas takes its place;
// - BenchTarget: something damageable on the enemy body layer where an enemy would stand, counting its hits, and
//   BenchErasable, an enemy projectile's erasable side;
// - BenchTargets: the nearest-target question the card activation asks, answered from the live bench targets (the
//   enemy service answers it once enemies exist);
// - FireCard: what the card activation does for an attack card fired from the lane, without buffs, criticals or
//   rank bonuses.

#include <algorithm>
#include <array>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/combat/AttackData.h"
#include "game/combat/CombatLayers.h"
#include "game/combat/CombatLocator.h"
#include "game/combat/IDamageable.h"
#include "game/combat/IErasable.h"
#include "game/combat/IPlayerAttackFactory.h"
#include "game/combat/PlayerAttackModel.h"
#include "game/master/CardData.h"

namespace Testing {

class BenchCombatCanvas : public Engine::Component, public ICombatCanvas {
public:
    static constexpr const char* kObjectName = "MainCanvas";

    Engine::RectTransform* GetLocator(CombatLocator kind) const override {
        const auto index = static_cast<size_t>(kind);
        return index < _locators.size() ? _locators[index].Get() : nullptr;
    }
    // Where targets stand: the field's right half.
    Engine::RectTransform* EnemyRoot() const { return _enemyRoot.Get(); }

    // The canvas, its camera and the anchors, at the battle screen's places (canvas units from the centre).
    static BenchCombatCanvas* Build() {
        Engine::GameObject* cameraObject = Engine::GameObject::Create("BattleCamera");
        cameraObject->GetTransform()->SetPosition({0, 0, -10});
        Engine::Camera* camera = cameraObject->AddComponent<Engine::Camera>();
        Engine::GameObject* go = Engine::GameObject::CreateUI(kObjectName);
        auto* canvas = go->AddComponent<Engine::Canvas>();
        canvas->SetMode(Engine::Canvas::RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
        canvas->SetPlaneDistance(10);
        auto* scaler = go->AddComponent<Engine::CanvasScaler>();
        scaler->SetMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        scaler->SetMatchWidthOrHeight(1.0f);
        auto* self = go->AddComponent<BenchCombatCanvas>();
        // Ground at screen y 900 of 1920 (from the top): 60 canvas units above the centre.
        self->_locators[static_cast<size_t>(CombatLocator::Player)] = Anchor("Player", go, {230 - 540, 60});
        self->_locators[static_cast<size_t>(CombatLocator::PlayerAttack)] = Anchor("PlayerAttack", go, {0, 0});
        self->_enemyRoot = Anchor("EnemyRoot", go, {800 - 540, 60});
        self->_locators[static_cast<size_t>(CombatLocator::Effect)] = Anchor("Effect", go, {0, 0});
        self->_locators[static_cast<size_t>(CombatLocator::DamageText)] = Anchor("DamageText", go, {0, 0});
        return self;
    }

private:
    static Engine::RectTransform* Anchor(const char* name, Engine::GameObject* canvas, Engine::Vector2 position) {
        Engine::RectTransform* rt = Engine::GameObject::CreateUI(name, canvas->GetTransform())->GetRectTransform();
        rt->SetAnchorMin({0.5f, 0.5f});
        rt->SetAnchorMax({0.5f, 0.5f});
        rt->SetSizeDelta({0, 0});
        rt->SetAnchoredPosition(position);
        return rt;
    }

    std::array<Engine::Ref<Engine::RectTransform>, 4> _locators;
    Engine::Ref<Engine::RectTransform> _enemyRoot;
};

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
