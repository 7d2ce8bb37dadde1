#include "game/combat/MoneyBoxWidget.h"

#include <exception>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/combat/MoneyBoxView.h"
#include "game/combat/MoneyBulletView.h"
#include "game/combat/MoneyShootingView.h"

namespace {

Engine::RectTransform* Rect(const char* name, Engine::Transform* parent, Engine::Vector2 size, Engine::Vector2 at) {
    Engine::RectTransform* rt = Engine::GameObject::CreateUI(name, parent)->GetRectTransform();
    rt->SetAnchorMin({0.5f, 0.5f});
    rt->SetAnchorMax({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(at);
    return rt;
}

std::shared_ptr<Engine::Sprite> TryLoad(const std::string& key) {
    try {
        return Engine::AssetSystem::Current().LoadAssetAsync<Engine::Sprite>(key).WaitForCompletion();
    } catch (const std::exception& e) {
        Engine::Log::Warning("Counter box picture missing: " + std::string(e.what()));
        return nullptr;
    }
}

}  // namespace

MoneyBoxView* MoneyBoxWidget::Build(Engine::Transform* parent, const std::string& name, const std::string& spriteKey,
                                    const Layout& layout) {
    Engine::RectTransform* box = Rect(name.c_str(), parent, {320.0f, 96.0f}, {layout.x, layout.y});
    if (layout.frame) {
        auto* frame = box->GetGameObject()->AddComponent<Engine::Image>();
        frame->SetSprite(TryLoad(spriteKey == "Sprite/Effect/CardToken" ? "Sprite/UI/TokenBox" : "Sprite/UI/CoinBox"));
        frame->SetRaycastTarget(false);
    }

    Engine::RectTransform* iconRect = Rect("Icon", box, {72.0f, 72.0f}, {-116.0f, 0.0f});
    auto* icon = iconRect->GetGameObject()->AddComponent<Engine::Image>();
    icon->SetRaycastTarget(false);

    auto* label = Rect("Value", box, {200.0f, 72.0f}, {36.0f, 0.0f})->GetGameObject()->AddComponent<Engine::Text>();
    label->SetText("0");
    label->SetFontSize(44.0f);
    label->SetColor(Engine::Color::FromHex(0xF4F1E8));
    label->SetRaycastTarget(false);

    Engine::RectTransform* dropLine = Rect("DropLine", parent, {0.0f, 0.0f}, {0.0f, layout.landingY});
    Engine::RectTransform* shooting = Rect("Shooting", parent, {0.0f, 0.0f}, {0.0f, 0.0f});
    std::vector<MoneyBulletView*> bullets;
    for (int i = 0; i < layout.ringSize; ++i) {
        Engine::RectTransform* coin = Rect("Coin", shooting, {56.0f, 56.0f}, {0.0f, 0.0f});
        auto* image = coin->GetGameObject()->AddComponent<Engine::Image>();
        image->SetRaycastTarget(false);
        auto* bullet = coin->GetGameObject()->AddComponent<MoneyBulletView>();
        bullet->SetParts(coin, image);
        bullets.push_back(bullet);
    }
    auto* shootingView = shooting->GetGameObject()->AddComponent<MoneyShootingView>();
    shootingView->SetParts(iconRect, bullets);

    auto* view = box->GetGameObject()->AddComponent<MoneyBoxView>();
    view->SetParts(label, shootingView, dropLine, icon, TryLoad(spriteKey));
    return view;
}
