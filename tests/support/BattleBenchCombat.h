#pragma once

// What the battle bench adds to the battle screen for the combat, until the battle scene builds it: a player
// body on the Player anchor that hands hits to the player model, and the money and card-token boxes on the HUD's
// box slots.

#include <memory>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "game/battle/MainCanvas.h"
#include "game/combat/CardTokenBoxLifetimeScope.h"
#include "game/combat/ICardActivationCount.h"
#include "game/combat/MoneyBoxLifetimeScope.h"
#include "game/combat/MoneyBoxWidget.h"
#include "game/combat/PlayerBodyCollision.h"
#include "game/combat/PlayerModel.h"

namespace Testing {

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
