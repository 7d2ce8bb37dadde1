/*
 * Builds the card pickup's object tree in code and hands its parts to the view and the scope. The
 * tree is a full-screen holder with the scope, below it the view's object, and in that the popup
 * window and a touch blocker. Within the window stand a header row, the candidates' well and the
 * button row, placed by distances from the body's top-left corner. Creation order matters, as
 * later siblings are drawn in front and layout groups place children in that order.
 */
#include "game/battle_menus/CardPickupAssets.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle_menus/CardPickupLifetimeScope.h"
#include "game/battle_menus/CardPickupView.h"
#include "game/battle_shared/BattleSharedAssets.h"
#include "game/battle_shared/BattleUiColors.h"
#include "game/cards/CardListAssets.h"
#include "game/cards/CardsAssets.h"
#include "game/cards/ToggleView.h"
#include "game/services/ButtonViewBuilder.h"
#include "game/services/PopupPanelBuilder.h"
#include "game/services/UiBuildUtil.h"

namespace {

using Engine::Color;
using Engine::RectTransform;
using Engine::Transform;
using Engine::Vector2;

using namespace BattleUiColors;
constexpr Color kAd = Color::FromHex(0x8A4FD3);

constexpr float kPanelHeight = 880.0f;
constexpr float kBodyWidth = PopupPanelBuilder::kPanelWidth;
// The candidates' row is drawn at the battle cards' size: a selectable card scaled by the pickup's scale
// looks as large as a battle card at that scale, so a picked card keeps its size as it flies to the deck.
constexpr float kCardRootScale = BattleSharedAssets::kBattleCardWidth / CardListAssets::kCellWidth;
// Centre of the well and of the card row, measured down from the body's top. The 390-high well
// spans 125 to 515, between the deck button ending at 122 and the button row starting at 555.
constexpr float kCardRowY = 320.0f;

Engine::GameObject* Root(const char* name, Transform* parent) {
    return parent ? Engine::GameObject::CreateUI(name, parent) : Engine::GameObject::CreateTemplate(name, true);
}

// Anchors at the parent's corners with zero offsets make the rect follow the parent's size,
// whatever the screen.
RectTransform* FullScreen(const char* name, Transform* parent) {
    RectTransform* rect = Root(name, parent)->GetRectTransform();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    return rect;
}

// A rect of `size` centred on (x, y) measured from the top-left corner of `parent`.
RectTransform* PickupAt(const char* name, Transform* parent, float x, float y, Vector2 size) {
    // UI y points up, so the distance down is negated: (140, 72) becomes (140, -72) from the
    // top-left anchor.
    return UiBuildUtil::Box(name, parent, {0.0f, 1.0f}, {0.5f, 0.5f}, {x, -y}, size);
}

// Builds a row button of fixed size. Its position is left at zero, since the row's layout group
// places it.
ButtonView* Button(const char* name, Transform* row, Vector2 size, Color color, float captionSize,
                   bool adMark = false) {
    RectTransform* rect = UiBuildUtil::Box(name, row, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
    ButtonViewStyle style;
    style.color = color;
    // A blank and no words: the label itself is what matters here, as CaptionOf passes it on to
    // the view's texts.
    style.caption = " ";
    style.captionSize = captionSize;
    style.adMark = adMark;
    return ButtonViewBuilder::Build(rect, style);
}

// Takes the first text below the button; `true` includes inactive objects.
Engine::Text* CaptionOf(ButtonView* button) {
    return button->GetGameObject()->GetComponentInChildren<Engine::Text>(true);
}

// The deck list's button: a small stack of card backs beside the word.
Engine::Button* CardListButton(Transform* body) {
    // 220 wide around x 140, so it spans 30 to 250 from the body's left edge.
    RectTransform* rect = PickupAt("CardListButton", body, 140.0f, 72.0f, {220.0f, 100.0f});
    Engine::Image* face = UiBuildUtil::AddSlicedImage(rect, ButtonViewBuilder::kButtonSpriteKey, kPanelLight);
    // The face catches the touches for the whole button, with a minimum touch area in case the
    // drawn rect is smaller.
    face->SetRaycastTarget(true);
    face->SetMinimumRaycastSize(ButtonViewBuilder::kMinTouchSize);
    auto* button = rect->GetGameObject()->AddComponent<Engine::Button>();
    // The back card spans x 23 to 65 and the front one 37 to 79, 8 units lower and drawn over it
    // as it is added later. The label's left edge at 86 keeps the word clear of both.
    UiBuildUtil::AddImage(UiBuildUtil::Box("Back", rect, {0.0f, 0.5f}, {0.5f, 0.5f}, {44.0f, 6.0f}, {42.0f, 56.0f}),
                          CardsAssets::CardBackSprite);
    UiBuildUtil::AddImage(UiBuildUtil::Box("Front", rect, {0.0f, 0.5f}, {0.5f, 0.5f}, {58.0f, -2.0f}, {42.0f, 56.0f}),
                          CardsAssets::CardBackSprite);
    Engine::Text* label = UiBuildUtil::AddLabel(
        UiBuildUtil::Stretch("Label", rect, {0, 0}, {1, 1}, {86.0f, 6.0f}, {-10.0f, 0.0f}), "Deck", 40.0f, true, kText);
    label->SetAlignment(Engine::TextAnchor::MiddleLeft);
    return button;
}

}  // namespace

// Returns the scope on the holder; the caller reaches the root object through it. The view's
// references are all set before the scope receives the view.
CardPickupLifetimeScope* CardPickupAssets::BuildCardPickup(Transform* parent) {
    RectTransform* holder = FullScreen("CardPickup", parent);
    RectTransform* viewRect = UiBuildUtil::Stretch("CardPickupView", holder, {0, 0}, {1, 1});
    PopupPanel popup = PopupPanelBuilder::Build("Window", viewRect, kPanelHeight);
    Transform* body = popup.body;
    // Stretched over the same parent as the normal title, so the two share one place in the
    // header. Both go to the view below.
    Engine::Text* bonusTitle =
        UiBuildUtil::AddLabel(UiBuildUtil::Stretch("TitleBonus", popup.title->GetTransform()->Parent(), {0, 0}, {1, 1}),
                              BonusTitleText, 64.0f, true, kGold);
    bonusTitle->SetOutline(kDanger, 3.0f);

    Engine::Button* cardList = CardListButton(body);
    // Level with the deck button at y 72, its centre 110 in from the right edge.
    ToggleView* toggle = CardListAssets::BuildToggle(body, kBodyWidth - 110.0f, 72.0f);

    // The candidates' row on a darker well, laid out in the battle cards' scale.
    UiBuildUtil::AddSlicedImage(PickupAt("CardWell", body, kBodyWidth / 2.0f, kCardRowY, {kBodyWidth - 48.0f, 390.0f}),
                                "Sprite/UI/Panel", kNight);
    // The width is divided by the scale because the scale is applied to the rect afterwards. For a
    // usable width of 800 and a scale of 0.8 the row is 1000 wide in its own units and is drawn
    // 800 wide, as wide as the well. Spacing and card sizes are likewise in the row's unscaled
    // units.
    RectTransform* cardRoot = PickupAt("CardRoot", body, kBodyWidth / 2.0f, kCardRowY,
                                       {(kBodyWidth - 48.0f) / kCardRootScale, CardListAssets::kCellHeight});
    cardRoot->SetLocalScale({kCardRootScale, kCardRootScale, 1.0f});
    auto* row = cardRoot->GetGameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
    row->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
    // The group only positions the cards: with control and expansion off in both directions they
    // keep their own sizes, so their scale alone decides how large they look.
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    // Starting value for three cards; the view also receives the group itself.
    row->SetSpacing(CardPickupView::kSpacingThree);

    // The offer stands left of OK; without it OK is centred alone.
    RectTransform* buttons = PickupAt("Buttons", body, kBodyWidth / 2.0f, 620.0f, {kBodyWidth - 48.0f, 130.0f});
    auto* buttonRow = buttons->GetGameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
    // As in the card row, the children keep their sizes and are centred as a block, so removing
    // one moves the rest to the middle.
    buttonRow->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
    buttonRow->SetChildControlWidth(false);
    buttonRow->SetChildControlHeight(false);
    buttonRow->SetChildForceExpandWidth(false);
    buttonRow->SetChildForceExpandHeight(false);
    buttonRow->SetSpacing(40.0f);
    // Created before OK, since the group lays its children out from left to right in sibling
    // order.
    ButtonView* ad = Button("RewardedAdsButton", buttons, {460.0f, 130.0f}, kAd, 38.0f, true);
    ButtonView* ok = Button("OkButton", buttons, PopupPanelBuilder::kButtonSize, kHeal, 48.0f);

    // Over the window once OK is pressed; it takes every touch until the window goes.
    RectTransform* block = UiBuildUtil::Stretch("BlockMask", viewRect, {0, 0}, {1, 1});
    // Fully transparent, yet a raycast target, so it is unseen but still catches touches. Being
    // the view's last child puts it in front of the window.
    UiBuildUtil::AddImage(block, "", Color{0.0f, 0.0f, 0.0f, 0.0f})->SetRaycastTarget(true);
    block->GetGameObject()->SetActive(false);

    auto* view = viewRect->GetGameObject()->AddComponent<CardPickupView>();
    view->SetOkButton(ok);
    view->SetCardListButton(cardList);
    view->SetRewardedAdsButton(ad);
    view->SetCardRoot(cardRoot);
    view->SetBlockMask(block->GetGameObject());
    view->SetWindowObject(popup.root);
    view->SetHorizontalLayoutGroup(row);
    view->SetTexts({popup.title, bonusTitle, CaptionOf(ok), CaptionOf(ad)});
    // The scope sits one level above the view, so switching the view's object off leaves the
    // scope's object active.
    auto* scope = holder->GetGameObject()->AddComponent<CardPickupLifetimeScope>();
    scope->SetCardPickupView(view);
    scope->SetToggleView(toggle);
    return scope;
}

void CardPickupAssets::Register(Engine::AssetCatalog& catalog) {
    // No parent is passed, so Root takes its template branch.
    catalog.AddTemplate(CardPickupKey, [] { return BuildCardPickup(nullptr)->GetGameObject(); });
}
