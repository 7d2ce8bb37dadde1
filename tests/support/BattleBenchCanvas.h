/*
 * Builds a self-contained object tree that stands in for the battle screen, and answers the
 * combat's questions about where things are. A test calls Build first, which creates the canvas,
 * stores one anchor per locator kind, then adds the player body and the two boxes. BindPlayer
 * comes after that, since it reads the Player anchor and the body that Build stored. From then on
 * a hit goes from the body's collision component through a callback into the player model, which
 * the canvas keeps alive.
 */
#pragma once

// The battle bench's stand-in for the battle screen, until the real one exists: a canvas 1080 x 1920 units at
// 1/100 world unit a unit, with the anchors the combat places by, a player body that hands hits to the player
// model, and the money and card-token boxes.

#include <array>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "game/combat/CardTokenBoxLifetimeScope.h"
#include "game/combat/ICardActivationCount.h"
#include "game/combat/IEnemyCanvas.h"
#include "game/combat/MoneyBoxLifetimeScope.h"
#include "game/combat/MoneyBoxWidget.h"
#include "game/combat/PlayerBodyCollision.h"
#include "game/combat/PlayerModel.h"

namespace Testing {

// Cards fired so far, as the enemies ask for it (a test sets it).
class BenchCardLane : public ICardActivationCount {
public:
    int ActivationCount() const override { return count; }
    // Starts at 1, so a test that leaves it alone reports one card as already fired.
    int count = 1;
};

class BattleBenchCanvas : public Engine::Component, public IEnemyCanvas {
public:
    static constexpr float WorldScale = 0.01f;
    // Must stay above the highest EnemyLocator value: Build writes by that value without a range
    // check. Build fills nine kinds.
    static constexpr int kLocatorCount = 9;

    BattleBenchCanvas() = default;
    BattleBenchCanvas(const BattleBenchCanvas& other) = default;

    Engine::RectTransform* GetLocator(EnemyLocator kind) const override {
        // A kind outside 0 to 8 gives null, and so does a kind whose anchor was not set, as before
        // Build has run.
        const int i = static_cast<int>(kind);
        return i >= 0 && i < kLocatorCount ? locators[static_cast<size_t>(i)].Get() : nullptr;
    }

    PlayerBodyCollision* PlayerBody() const { return playerBody.Get(); }
    MoneyBoxView* MoneyBox() const { return moneyBox.Get(); }
    MoneyBoxView* TokenBox() const { return tokenBox.Get(); }

    // The enemy root stands where the flow puts it before each wave.
    static BattleBenchCanvas* Build() {
        Engine::GameObject* root = Engine::GameObject::CreateUI("BattleCanvas");
        Engine::RectTransform* rt = root->GetRectTransform();
        rt->SetSizeDelta({1080.0f, 1920.0f});
        // At this scale the 1080 x 1920 canvas measures 10.8 x 19.2 world units.
        rt->SetLocalScale({WorldScale, WorldScale, WorldScale});
        auto* canvas = root->AddComponent<BattleBenchCanvas>();
        // Parent of the enemy anchors but not a locator itself. It sits at the canvas centre, so
        // EnemyRoot at x 800 lies 260 units past the right edge (540).
        Engine::RectTransform* field = Anchor("EnemyField", rt, {0.0f, 0.0f});
        auto set = [&](EnemyLocator kind, Engine::RectTransform* anchor) {
            canvas->locators[static_cast<size_t>(kind)] = anchor;
        };
        set(EnemyLocator::Player, Anchor("Player", rt, {-380.0f, -330.0f}));
        set(EnemyLocator::EnemyRoot, Anchor("EnemyRoot", field, {800.0f, 0.0f}));
        set(EnemyLocator::EnemyStart, Anchor("EnemyStart", field, {0.0f, 0.0f}));
        set(EnemyLocator::EnemyEnd, Anchor("EnemyEnd", field, {-1000.0f, 0.0f}));
        set(EnemyLocator::EnemyGroundTop, Anchor("EnemyGroundTop", field, {0.0f, -250.0f}));
        set(EnemyLocator::EnemyGroundBottom, Anchor("EnemyGroundBottom", field, {0.0f, -380.0f}));
        set(EnemyLocator::EnemySkyTop, Anchor("EnemySkyTop", field, {0.0f, 150.0f}));
        set(EnemyLocator::EnemySkyBottom, Anchor("EnemySkyBottom", field, {0.0f, 0.0f}));
        set(EnemyLocator::EnemyAttack, Anchor("EnemyAttack", rt, {-330.0f, -240.0f}));

        // Needs the Player anchor set above; looked up earlier, it would be null.
        Engine::RectTransform* body = Anchor("PlayerBody", canvas->GetLocator(EnemyLocator::Player), {0.0f, 0.0f});
        auto* collider = body->GetGameObject()->AddComponent<Engine::BoxCollider2D>();
        collider->SetSize({160.0f, 220.0f});
        // Half the height of 220, so the box reaches from the anchor up to 220 and the anchor
        // marks its feet.
        collider->SetOffset({0.0f, 110.0f});
        canvas->playerBody = body->GetGameObject()->AddComponent<PlayerBodyCollision>();

        MoneyBoxView* money =
            MoneyBoxWidget::Build(rt, "MoneyBox", "Sprite/Effect/Coin", {.x = -340.0f, .y = 860.0f, .landingY = -420.0f});
        money->GetGameObject()->AddComponent<MoneyBoxLifetimeScope>()->SetView(money);
        MoneyBoxView* token =
            MoneyBoxWidget::Build(rt, "TokenBox", "Sprite/Effect/CardToken", {.x = 0.0f, .y = 860.0f, .landingY = -420.0f});
        token->GetGameObject()->AddComponent<CardTokenBoxLifetimeScope>()->SetView(token);
        canvas->moneyBox = money;
        canvas->tokenBox = token;
        return canvas;
    }

    // Hits on the player's body reach the player model.
    void BindPlayer(std::shared_ptr<PlayerModel> player) {
        // The player must not be null and takes the anchor's position once, at binding.
        Engine::RectTransform* anchor = GetLocator(EnemyLocator::Player);
        player->SetPosition(anchor->Position());
        // Taken before the move below empties `player`.
        PlayerModel* raw = player.get();
        playerBody->Setup([raw](const AttackData::Ptr& data) { raw->ApplyDamage(*data); });
        // The callback holds only the raw pointer; this member keeps the model alive for it.
        boundPlayer = std::move(player);
    }

private:
    // Both anchors sit at the parent's centre, so `at` is an offset from there in canvas units,
    // whatever the parent's size.
    static Engine::RectTransform* Anchor(const char* name, Engine::Transform* parent, Engine::Vector2 at) {
        Engine::RectTransform* rt = Engine::GameObject::CreateUI(name, parent)->GetRectTransform();
        rt->SetAnchorMin({0.5f, 0.5f});
        rt->SetAnchorMax({0.5f, 0.5f});
        rt->SetSizeDelta({0.0f, 0.0f});
        rt->SetAnchoredPosition(at);
        return rt;
    }

    // Indexed by the EnemyLocator value.
    std::array<Engine::Ref<Engine::RectTransform>, kLocatorCount> locators;
    Engine::Ref<PlayerBodyCollision> playerBody;
    Engine::Ref<MoneyBoxView> moneyBox;
    Engine::Ref<MoneyBoxView> tokenBox;
    std::shared_ptr<PlayerModel> boundPlayer;
};

}  // namespace Testing
