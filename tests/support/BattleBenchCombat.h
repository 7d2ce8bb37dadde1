#pragma once

// The battle bench's combat pieces, for tests of one piece of the combat without the whole battle scene (which
// `battleScene` loads instead):
// - BenchTarget: something damageable on the enemy body layer where an enemy would stand, counting its hits, and
//   BenchErasable, an enemy projectile's erasable side;
// - BenchTargets: the nearest-target question the card activation asks, answered from the live bench targets (the
//   enemy service answers it in the battle scene);
// - FireCard: what the card activation does for an attack card fired from the lane, without buffs, criticals or
//   rank bonuses (in BattleBench itself).
//
// What the battle bench adds to the battle screen for the combat (the battle scene builds its own): a player
// body on the Player anchor that hands hits to the player model, and the money and card-token boxes on the HUD's
// box slots.

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "game/battle/MainCanvas.h"
#include "game/battle_shared/ICardActivationCount.h"
#include "game/combat/AttackData.h"
#include "game/combat/CardTokenBoxLifetimeScope.h"
#include "game/combat/CombatLayers.h"
#include "game/combat/IDamageable.h"
#include "game/combat/IErasable.h"
#include "game/combat/MoneyBoxLifetimeScope.h"
#include "game/combat/MoneyBoxWidget.h"
#include "game/combat/PlayerBodyCollision.h"
#include "game/combat/PlayerModel.h"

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

// Cards fired so far, as the enemies ask for it (a test sets it).
class BenchCardLane : public ICardActivationCount {
public:
    int ActivationCount() const override { return count; }
    int count = 1;
};

struct BattleBenchCombat {
    Engine::Ref<PlayerBodyCollision> playerBody;
    Engine::Ref<MoneyBoxView> moneyBox;
    Engine::Ref<MoneyBoxView> tokenBox;

    static Engine::Transform* FindChild(Engine::Transform* t, std::string_view name) {
        if (!t) return nullptr;
        if (t->GetGameObject()->Name() == name) return t;
        for (int i = 0; i < t->ChildCount(); ++i)
            if (Engine::Transform* found = FindChild(t->GetChild(i), name)) return found;
        return nullptr;
    }

    void Build(MainCanvas& canvas) {
        if (Engine::RectTransform* player = canvas.GetLocator(LocatorKind::Player)) {
            Engine::GameObject* body = Engine::GameObject::CreateUI("PlayerBody", player);
            body->SetLayer(CombatLayers::PlayerBody);
            auto* collider = body->AddComponent<Engine::BoxCollider2D>();
            collider->SetSize({150.0f, 210.0f});
            collider->SetOffset({0.0f, 105.0f});
            playerBody = body->AddComponent<PlayerBodyCollision>();
        }
        Engine::Transform* root = canvas.GetTransform();
        // Coins land on the field's ground, about 900 units below the HUD.
        const MoneyBoxWidget::Layout layout{.landingY = -900.0f, .frame = false};
        if (Engine::Transform* slot = FindChild(root, "MoneyBoxSlot")) {
            moneyBox = MoneyBoxWidget::Build(slot, "MoneyBox", "Sprite/Effect/Coin", layout);
            moneyBox->GetGameObject()->AddComponent<MoneyBoxLifetimeScope>()->SetView(moneyBox.Get());
        }
        if (Engine::Transform* slot = FindChild(root, "CardTokenBoxSlot")) {
            tokenBox = MoneyBoxWidget::Build(slot, "CardTokenBox", "Sprite/Effect/CardToken", layout);
            tokenBox->GetGameObject()->AddComponent<CardTokenBoxLifetimeScope>()->SetView(tokenBox.Get());
        }
    }

    // Hits on the player's body reach the player model, which stands on the Player anchor.
    void BindPlayer(MainCanvas& canvas, const std::shared_ptr<PlayerModel>& player) {
        if (Engine::RectTransform* anchor = canvas.GetLocator(LocatorKind::Player))
            player->SetPosition(anchor->Position());
        PlayerModel* raw = player.get();
        if (playerBody) playerBody->Setup([raw](const AttackData::Ptr& data) { raw->ApplyDamage(*data); });
    }
};

}  // namespace Testing
