/*
 * Builds the card face in code and registers it in the asset catalogue as a template.
 * BuildCardView makes the tree of boxes, pictures, labels and badges with the small helpers above
 * it, and gathers the pieces that change later in a CardView::Parts. That set goes to the CardView
 * component at the end. Art supplies the sprites and gives none when loading fails, so a missing
 * picture does not stop the build.
 */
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
#include "game/battle_shared/BattleUiColors.h"
#include "game/cards/CardCategoryIconView.h"
#include "game/cards/CardView.h"
#include "game/services/RectStretchUtility.h"

namespace {

using BattleUiColors::kGold;
using BattleUiColors::kText;

constexpr Engine::Color kCardOutline = Engine::Color::FromHex(0x12172B);
constexpr Engine::Color kCardTeal = Engine::Color::FromHex(0x3ED6C5);
// On a face drawn at three quarters, the least text size a phone reads.
constexpr float kLabelSize = 48.0f;
constexpr Engine::Color kCardWindow = Engine::Color::FromHex(0xF4F1E8, 0.85f);

// Makes a UI object of fixed size. Both anchors are the same point, so the size delta is the real
// size, and the position runs from that point to the box's centre. Anchor {1, 1} with position
// {-38, -36} puts the centre 38 left of and 36 below the parent's upper right corner.
Engine::RectTransform* Box(const char* name, Engine::Transform* parent, Engine::Vector2 anchor,
                           Engine::Vector2 position, Engine::Vector2 size) {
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
    // Pictures let touches through, so the layers of a face do not block what lies beneath; the
    // detail button turns this on again for itself.
    image->SetRaycastTarget(false);
    return image;
}

Engine::Text* FaceLabel(Engine::RectTransform* rect, std::string text, float size, bool bold, Engine::Color color,
                        Engine::TextAnchor alignment) {
    auto* label = rect->GetGameObject()->AddComponent<Engine::Text>();
    label->SetText(std::move(text));
    label->SetFontSize(size);
    label->SetBold(bold);
    label->SetColor(color);
    label->SetAlignment(alignment);
    // A text wider than its box runs past the edge instead of breaking into a second line.
    label->SetHorizontalOverflow(Engine::HorizontalWrapMode::Overflow);
    label->SetRaycastTarget(false);
    return label;
}

// A small rounded tag with a label on it.
Engine::GameObject* Badge(const char* name, Engine::Transform* parent, Engine::Vector2 anchor, Engine::Vector2 position,
                          Engine::Vector2 size, Engine::Color fill, std::string text, Engine::Text** label,
                          float textSize) {
    Engine::RectTransform* rect = Box(name, parent, anchor, position, size);
    Picture(rect, CardsAssets::Art(CardsAssets::PanelSprite), fill);
    // The label has an object of its own under the plate, so it can be shifted alone, as the
    // selling price is.
    Engine::RectTransform* textRect = Box("Text", rect, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    Engine::Text* t =
        FaceLabel(textRect, std::move(text), textSize, true, kCardOutline, Engine::TextAnchor::MiddleCenter);
    // Callers whose text stays fixed pass null; only the selling price asks for its label.
    if (label) *label = t;
    return rect->GetGameObject();
}

}  // namespace

std::shared_ptr<Engine::Sprite> CardsAssets::Art(const char* key) {
    try {
        // Waits for the load to finish, since the build needs the sprite at once. A failure is
        // logged and becomes null, which Picture accepts as it does for pictures that start
        // without a sprite.
        return Engine::AssetSystem::Current().LoadAssetAsync<Engine::Sprite>(key).WaitForCompletion();
    } catch (const std::exception& e) {
        Engine::Log::Error(fmt::format("Card art {} missing: {}", key, e.what()));
        return nullptr;
    }
}

CardView* CardsAssets::BuildCardView(Engine::Transform* parent) {
    Engine::GameObject* root = parent ? Engine::GameObject::CreateUI("CardView", parent)
                                      : Engine::GameObject::CreateTemplate("CardView", true);
    // The root fills whatever area it is given, while the body below keeps its own 240 by 320
    // size, centred in it.
    RectStretchUtility::StretchToParent(*root->GetRectTransform());
    CardView::Parts parts;
    using Slot = CardImageSlot;
    using TextSlot = CardTextSlot;
    // Both helpers return a reference to the pointer in parts, so assigning to image(...) or
    // text(...) fills the array. The slot's number is the index, so the enum order must match the
    // arrays.
    auto image = [&parts](Slot slot) -> Engine::Image*& { return parts.Images[static_cast<size_t>(slot)]; };
    auto text = [&parts](TextSlot slot) -> Engine::Text*& { return parts.Texts[static_cast<size_t>(slot)]; };

    Engine::RectTransform* body = Box("Root", root->GetTransform(), {0.5f, 0.5f}, {0, 0}, {kCardWidth, kCardHeight});
    parts.Root = body;
    // One sprite serves the focus glow, the rare shimmer, the front and the lock shade; only size
    // and tint differ.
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
    // The later call wins the first place, so the order is focus frame, rare mark, then the front
    // and the rest.
    image(Slot::FocusFrame)->GetTransform()->SetAsFirstSibling();

    image(Slot::Front) =
        Picture(Box("Front", body, {0.5f, 0.5f}, {0, 0}, {kCardWidth, kCardHeight}), frame, Engine::Color::White());
    // Laid out for the smallest face a screen shows (the lane's, at three quarters): every label reads at the
    // phone's least text size there. Top row: level and category; the picture; stars; bottom row: the
    // level-up or maximum mark and the power.
    Picture(Box("Window", body, {0.5f, 1.0f}, {0, -142}, {200, 160}), nullptr, kCardWindow);
    Engine::RectTransform* content = Box("ContentFrame", body, {0.5f, 1.0f}, {0, -142}, {150, 150});
    // The 256-unit picture inside comes out at about 143 units (256 * 0.56), which fits the window
    // of 200 by 160.
    content->SetLocalScale({0.56f, 0.56f, 1.0f});
    parts.ContentTransform = content;
    image(Slot::Content) =
        Picture(Box("Content", content, {0.5f, 0.5f}, {0, 0}, {256, 256}), nullptr, Engine::Color::White());

    // The rare ribbon over the picture's top edge.
    Engine::GameObject* ribbon =
        Badge("RareRibbon", rareMark, {0.5f, 1.0f}, {0, -88}, {136, 56}, kGold, "RARE", nullptr, kLabelSize);
    // This slot holds the ribbon's plate, not a second front picture.
    image(Slot::RareFront) = ribbon->GetComponent<Engine::Image>();

    // This box spans 8 to 68 from the card's left edge and the value's box 68 to 128. Right and
    // left alignment make caption and number meet at 68, whatever the number's length.
    text(TextSlot::Level) = FaceLabel(Box("Level", body, {0.0f, 1.0f}, {38, -34}, {60, 56}), CardView::kLevelCaption,
                                      kLabelSize, true, kCardOutline, Engine::TextAnchor::MiddleRight);
    text(TextSlot::LevelValue) = FaceLabel(Box("LevelValue", body, {0.0f, 1.0f}, {98, -34}, {60, 56}), "1", kLabelSize,
                                           true, kCardOutline, Engine::TextAnchor::MiddleLeft);
    Engine::RectTransform* iconRect = Box("CategoryIcon", body, {1.0f, 1.0f}, {-38, -36}, {60, 60});
    auto* icon = iconRect->GetGameObject()->AddComponent<CardCategoryIconView>();
    icon->SetCategoryImage(Picture(iconRect, nullptr, Engine::Color::White()));
    parts.CategoryIcon = icon;

    // Four stars at steps of 34 give a width of 136 and centres at -51, -17, 17 and 51. The 4 here
    // and the -51 below are written out, so a change of kRankStars needs both adjusted.
    Engine::RectTransform* ranks = Box("Ranks", body, {0.5f, 0.0f}, {0, 78}, {4 * 34.0f, 30});
    parts.RankRoot = ranks;
    const std::shared_ptr<Engine::Sprite> star = Art(RankStarSprite);
    for (int i = 0; i < kRankStars; ++i) {
        Engine::RectTransform* s =
            Box(fmt::format("Star{}", i + 1).c_str(), ranks, {0.5f, 0.5f}, {-51.0f + 34.0f * i, 0}, {30, 30});
        Picture(s, star, Engine::Color::White());
        s->GetGameObject()->SetActive(false);
        // Stored from left to right, so index 0 is the first star; all start hidden.
        parts.RankObjects.push_back(s->GetGameObject());
    }
    text(TextSlot::Power) = FaceLabel(Box("Power", body, {1.0f, 0.0f}, {-66, 34}, {120, 64}), "0", 60, true,
                                      CardView::kPowerColor, Engine::TextAnchor::MiddleRight);

    // The arrow and the MAX badge share the lower left corner, spanning 10 to 66 and 8 to 124
    // units from the left, so they overlap when both are active. Neither is switched off here.
    Engine::RectTransform* up = Box("LevelUp", body, {0.0f, 0.0f}, {38, 36}, {56, 56});
    FaceLabel(up, "\u25B2", kLabelSize, true, kLevelUpMarkColor, Engine::TextAnchor::MiddleCenter);
    parts.LevelObject = up->GetGameObject();
    parts.LevelMaxObject =
        Badge("LevelMax", body, {0.0f, 0.0f}, {66, 36}, {116, 56}, kGold, "MAX", nullptr, kLabelSize);

    // Marks the card screens ask for, hidden until then; those screens show the face at seven eighths or more.
    parts.KeepObject = Badge("Keep", body, {0.5f, 1.0f}, {0, 14}, {150, 56}, kCardTeal, "KEEP", nullptr, 44.0f);
    parts.KeepObject->SetActive(false);
    // Added after the face's own parts, so the shade lies over them. It takes no touches, as its
    // pictures come from Picture.
    Engine::RectTransform* lock = Box("Lock", body, {0.5f, 0.5f}, {0, 0}, {kCardWidth, kCardHeight});
    Picture(lock, frame, Engine::Color::FromHex(0x12172B, 0.55f));
    Picture(Box("LockIcon", lock, {0.5f, 0.5f}, {0, 20}, {96, 96}), Art(LockSprite), Engine::Color::White());
    parts.LockObject = lock->GetGameObject();
    parts.LockObject->SetActive(false);
    // The price a card not kept sells for, in coins.
    Engine::Text* price = nullptr;
    // Hung on the root, not the body, so scaling the body leaves the price alone. It sits just
    // below the root's lower edge, from 2 to 58 units under it.
    parts.SellingPriceObject =
        Badge("SellingPrice", root->GetTransform(), {0.5f, 0.0f}, {0, -30}, {150, 56}, kGold, "0", &price, 44.0f);
    Picture(Box("Coin", parts.SellingPriceObject->GetTransform(), {0.0f, 0.5f}, {26, 0}, {40, 40}), Art(CoinSprite),
            Engine::Color::White());
    // The coin takes 6 to 46 units from the badge's left edge, so the number moves 16 to the right
    // to make room.
    price->GetRectTransform()->SetAnchoredPosition({16.0f, 0.0f});
    text(TextSlot::Price) = price;
    parts.SellingPriceObject->SetActive(false);
    // The detail button covers the category icon while the detail switch is on. Its touch fills the card's upper
    // right corner, inside the card (so the neighbouring cards keep theirs) and short of its middle (where a tap
    // still picks the card).
    Engine::GameObject* detail =
        Badge("DetailButton", body, {1.0f, 1.0f}, {-36, -36}, {64, 64}, kText, "i", nullptr, kLabelSize);
    auto* detailImage = detail->GetComponent<Engine::Image>();
    detailImage->SetRaycastTarget(true);
    // Measured from the card's upper right corner, the plate spans 4 to 68 units both ways. Four
    // more outward reach the card's edge, and 86 more reach 154, which is 6 short of half the
    // card's height.
    detailImage->SetRaycastPadding({.left = 86.0f, .bottom = 86.0f, .right = 4.0f, .top = 4.0f});
    parts.CardDetailButton = detail->AddComponent<Engine::Button>();
    detail->SetActive(false);

    auto* view = root->AddComponent<CardView>();
    // Comes last because parts must be complete when the view receives it.
    view->SetParts(parts);
    return view;
}

void CardsAssets::Register(Engine::AssetCatalog& catalog) {
    // The builder runs when the catalogue calls it, not at registration. The null parent makes a
    // standalone template, under the key that CardViewFactory loads.
    catalog.AddTemplate(CardViewKey, [] { return BuildCardView(nullptr)->GetGameObject(); });
}
