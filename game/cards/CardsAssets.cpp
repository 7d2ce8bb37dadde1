#include "game/cards/CardsAssets.h"

#include <exception>
#include <string>

#include <fmt/format.h>

#include "engine/assets/AssetCatalog.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cards/CardCategoryIconView.h"
#include "game/cards/CardView.h"
#include "game/services/RectStretchUtility.h"

namespace {

constexpr Engine::Color kOutline = Engine::Color::FromHex(0x12172B);
constexpr Engine::Color kGold = Engine::Color::FromHex(0xF5C542);
constexpr Engine::Color kTeal = Engine::Color::FromHex(0x3ED6C5);
constexpr Engine::Color kText = Engine::Color::FromHex(0xF4F1E8);
constexpr Engine::Color kHeal = Engine::Color::FromHex(0x46C46E);
constexpr Engine::Color kWindow = Engine::Color::FromHex(0xF4F1E8, 0.85f);

Engine::RectTransform* Box(const char* name, Engine::Transform* parent, Engine::Vector2 anchor, Engine::Vector2 position,
                           Engine::Vector2 size) {
    Engine::GameObject* go = Engine::GameObject::CreateUI(name, parent);
    Engine::RectTransform* rect = go->GetRectTransform();
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

Engine::Image* Picture(Engine::RectTransform* rect, std::shared_ptr<Engine::Sprite> sprite, Engine::Color color) {
    auto* image = rect->GetGameObject()->AddComponent<Engine::Image>();
    image->SetSprite(std::move(sprite));
    image->SetColor(color);
    image->SetRaycastTarget(false);
    return image;
}

Engine::Text* Label(Engine::RectTransform* rect, std::string text, float size, bool bold, Engine::Color color,
                    Engine::TextAnchor alignment) {
    auto* label = rect->GetGameObject()->AddComponent<Engine::Text>();
    label->SetText(std::move(text));
    label->SetFontSize(size);
    label->SetBold(bold);
    label->SetColor(color);
    label->SetAlignment(alignment);
    label->SetHorizontalOverflow(Engine::HorizontalWrapMode::Overflow);
    label->SetRaycastTarget(false);
    return label;
}

// A small rounded tag with a label on it.
Engine::GameObject* Badge(const char* name, Engine::Transform* parent, Engine::Vector2 anchor, Engine::Vector2 position,
                          Engine::Vector2 size, Engine::Color fill, std::string text, Engine::Text** label = nullptr) {
    Engine::RectTransform* rect = Box(name, parent, anchor, position, size);
    Picture(rect, CardsAssets::Art(CardsAssets::PanelSprite), fill);
    Engine::RectTransform* textRect = Box("Text", rect, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    Engine::Text* t = Label(textRect, std::move(text), size.y * 0.62f, true, kOutline, Engine::TextAnchor::MiddleCenter);
    if (label) *label = t;
    return rect->GetGameObject();
}

}  // namespace

std::shared_ptr<Engine::Sprite> CardsAssets::Art(const char* key) {
    try {
        return Engine::AssetSystem::Current().LoadAssetAsync<Engine::Sprite>(key).WaitForCompletion();
    } catch (const std::exception& e) {
        Engine::Log::Error(fmt::format("Card art {} missing: {}", key, e.what()));
        return nullptr;
    }
}

CardView* CardsAssets::BuildCardView(Engine::Transform* parent) {
    Engine::GameObject* root =
        parent ? Engine::GameObject::CreateUI("CardView", parent) : Engine::GameObject::CreateTemplate("CardView", true);
    RectStretchUtility::StretchToParent(*root->GetRectTransform());
    CardView::Parts parts;
    using Slot = CardImageSlot;
    using TextSlot = CardTextSlot;
    auto image = [&parts](Slot slot) -> Engine::Image*& { return parts.Images[static_cast<size_t>(slot)]; };
    auto text = [&parts](TextSlot slot) -> Engine::Text*& { return parts.Texts[static_cast<size_t>(slot)]; };

    Engine::RectTransform* body = Box("Root", root->GetTransform(), {0.5f, 0.5f}, {0, 0}, {kCardWidth, kCardHeight});
    parts.Root = body;
    const std::shared_ptr<Engine::Sprite> frame = Art(CardFrameSprite);

    // Behind the card: the focus glow and the rare card's shimmer.
    image(Slot::FocusFrame) = Picture(Box("FocusFrame", body, {0.5f, 0.5f}, {0, 0}, {268, 348}), frame, kGold);
    image(Slot::FocusFrame)->SetEnabled(false);
    Engine::RectTransform* rareMark = Box("RareCard", body, {0.5f, 0.5f}, {0, 0}, {kCardWidth, kCardHeight});
    parts.RareCardObject = rareMark->GetGameObject();
    Engine::RectTransform* rareEffect = Box("RareEffect", rareMark, {0.5f, 0.5f}, {0, 0}, {256, 336});
    Picture(rareEffect, frame, Engine::Color::FromHex(0xF5C542, 0.55f));
    parts.RareCardEffectObject = rareEffect->GetGameObject();
    rareMark->SetAsFirstSibling();
    image(Slot::FocusFrame)->GetTransform()->SetAsFirstSibling();

    image(Slot::Front) = Picture(Box("Front", body, {0.5f, 0.5f}, {0, 0}, {kCardWidth, kCardHeight}), frame,
                                 Engine::Color::White());
    Picture(Box("Window", body, {0.5f, 0.5f}, {0, 22}, {196, 178}), nullptr, kWindow);
    Engine::RectTransform* content = Box("ContentFrame", body, {0.5f, 0.5f}, {0, 22}, {176, 176});
    content->SetLocalScale({0.62f, 0.62f, 1.0f});
    parts.ContentTransform = content;
    image(Slot::Content) = Picture(Box("Content", content, {0.5f, 0.5f}, {0, 0}, {256, 256}), nullptr,
                                   Engine::Color::White());

    // The rare ribbon over the picture's top edge.
    Engine::GameObject* ribbon =
        Badge("RareRibbon", rareMark, {0.5f, 1.0f}, {0, -14}, {104, 34}, kGold, "RARE");
    image(Slot::RareFront) = ribbon->GetComponent<Engine::Image>();

    text(TextSlot::Level) = Label(Box("Level", body, {0.0f, 1.0f}, {36, -32}, {44, 32}), CardView::kLevelCaption, 26,
                                  true, kOutline, Engine::TextAnchor::MiddleRight);
    text(TextSlot::LevelValue) = Label(Box("LevelValue", body, {0.0f, 1.0f}, {72, -32}, {40, 40}), "1", 38, true,
                                       kOutline, Engine::TextAnchor::MiddleLeft);
    Engine::RectTransform* iconRect = Box("CategoryIcon", body, {1.0f, 1.0f}, {-38, -36}, {52, 52});
    auto* icon = iconRect->GetGameObject()->AddComponent<CardCategoryIconView>();
    icon->SetCategoryImage(Picture(iconRect, nullptr, Engine::Color::White()));
    parts.CategoryIcon = icon;

    Engine::RectTransform* ranks = Box("Ranks", body, {0.5f, 0.0f}, {0, 86}, {4 * 36.0f, 34});
    parts.RankRoot = ranks;
    const std::shared_ptr<Engine::Sprite> star = Art(RankStarSprite);
    for (int i = 0; i < kRankStars; ++i) {
        Engine::RectTransform* s =
            Box(fmt::format("Star{}", i + 1).c_str(), ranks, {0.5f, 0.5f}, {-54.0f + 36.0f * i, 0}, {32, 32});
        Picture(s, star, Engine::Color::White());
        s->GetGameObject()->SetActive(false);
        parts.RankObjects.push_back(s->GetGameObject());
    }
    text(TextSlot::Power) = Label(Box("Power", body, {0.5f, 0.0f}, {0, 44}, {180, 60}), "0", 56, true,
                                  CardView::kPowerColor, Engine::TextAnchor::MiddleCenter);

    Engine::RectTransform* up = Box("LevelUp", body, {0.0f, 0.0f}, {38, 42}, {40, 40});
    Label(up, "\u25B2", 30, true, kHeal, Engine::TextAnchor::MiddleCenter);
    parts.LevelObject = up->GetGameObject();
    parts.LevelMaxObject = Badge("LevelMax", body, {0.0f, 0.0f}, {44, 42}, {62, 30}, kGold, "MAX");

    // Marks the card screens ask for, hidden until then.
    parts.KeepObject = Badge("Keep", body, {0.5f, 1.0f}, {0, 12}, {120, 40}, kTeal, "KEEP");
    parts.KeepObject->SetActive(false);
    Engine::RectTransform* lock = Box("Lock", body, {0.5f, 0.5f}, {0, 0}, {kCardWidth, kCardHeight});
    Picture(lock, frame, Engine::Color::FromHex(0x12172B, 0.55f));
    Picture(Box("LockIcon", lock, {0.5f, 0.5f}, {0, 20}, {96, 96}), Art(LockSprite), Engine::Color::White());
    parts.LockObject = lock->GetGameObject();
    parts.LockObject->SetActive(false);
    Engine::Text* price = nullptr;
    parts.SellingPriceObject =
        Badge("SellingPrice", root->GetTransform(), {0.5f, 0.0f}, {0, -26}, {132, 44}, kGold, "0", &price);
    text(TextSlot::Price) = price;
    parts.SellingPriceObject->SetActive(false);
    Engine::GameObject* detail = Badge("DetailButton", body, {1.0f, 0.0f}, {-34, 34}, {44, 44}, kText, "i");
    detail->GetComponent<Engine::Image>()->SetRaycastTarget(true);
    parts.CardDetailButton = detail->AddComponent<Engine::Button>();
    detail->SetActive(false);

    auto* view = root->AddComponent<CardView>();
    view->SetParts(parts);
    return view;
}

void CardsAssets::Register(Engine::AssetCatalog& catalog) {
    catalog.AddTemplate(CardViewKey, [] { return BuildCardView(nullptr)->GetGameObject(); });
}
