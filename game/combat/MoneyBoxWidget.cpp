/*
 * Assembles a counter box in code: the box with its icon and label, a landing line and a ring of
 * coins beside it, and the views that drive them. The shooting view is wired before the box view,
 * which takes it as a part. Icon and coins get their shared sprite later, in the box view's Start.
 */
#include "game/combat/MoneyBoxWidget.h"

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/MoneyBoxView.h"
#include "game/combat/MoneyBulletView.h"
#include "game/combat/MoneyShootingView.h"
#include "game/services/UiBuildUtil.h"

namespace {

// Size comes before position here, the reverse of UiBuildUtil::Box; both are Vector2, so a mix-up
// would still compile.
Engine::RectTransform* BoxRect(const char* name, Engine::Transform* parent, Engine::Vector2 size, Engine::Vector2 at) {
    return UiBuildUtil::Box(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, at, size);
}

}  // namespace

MoneyBoxView* MoneyBoxWidget::Build(Engine::Transform* parent, const std::string& name, const std::string& spriteKey,
                                    const Layout& layout) {
    Engine::RectTransform* box = BoxRect(name.c_str(), parent, {320.0f, 96.0f}, {layout.x, layout.y});
    if (layout.frame) {
        // The card token's sprite key selects the token frame; any other key gets the coin frame.
        UiBuildUtil::AddImage(box, spriteKey == "Sprite/Effect/CardToken" ? "Sprite/UI/TokenBox" : "Sprite/UI/CoinBox");
    }

    // Offsets are from the box's centre: the icon spans x -152 to -80 and the label -64 to 136,
    // within the box's -160 to 160.
    Engine::RectTransform* iconRect = BoxRect("Icon", box, {72.0f, 72.0f}, {-116.0f, 0.0f});
    Engine::Image* icon = UiBuildUtil::AddImage(iconRect, "");
    Engine::Text* label = UiBuildUtil::AddLabel(BoxRect("Value", box, {200.0f, 72.0f}, {36.0f, 0.0f}), "0", 44.0f, true,
                                                Engine::Color::FromHex(0xF4F1E8));

    // The landing line and the coins hang under the parent, not the box, so moving the box through
    // layout.x and layout.y doesn't shift them.
    Engine::RectTransform* dropLine = BoxRect("DropLine", parent, {0.0f, 0.0f}, {0.0f, layout.landingY});
    Engine::RectTransform* shooting = BoxRect("Shooting", parent, {0.0f, 0.0f}, {0.0f, 0.0f});
    std::vector<MoneyBulletView*> bullets;
    // A ring size of zero builds no coins, and each shot then settles at once.
    for (int i = 0; i < layout.ringSize; ++i) {
        Engine::RectTransform* coin = BoxRect("Coin", shooting, {56.0f, 56.0f}, {0.0f, 0.0f});
        Engine::Image* image = UiBuildUtil::AddImage(coin, "");
        auto* bullet = coin->GetGameObject()->AddComponent<MoneyBulletView>();
        bullet->SetParts(coin, image);
        bullets.push_back(bullet);
    }
    auto* shootingView = shooting->GetGameObject()->AddComponent<MoneyShootingView>();
    // The icon is the goal point, so coins fly to it and not to the box's centre.
    shootingView->SetParts(iconRect, bullets);

    auto* view = box->GetGameObject()->AddComponent<MoneyBoxView>();
    view->SetParts(label, shootingView, dropLine, icon, UiBuildUtil::LoadSprite(spriteKey));
    return view;
}
