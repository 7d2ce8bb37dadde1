/*
 * Builds the level-up screens in code as templates: the menu canvas with its buy popup, and one
 * row of the menu. Register files the two builders in the asset catalogue under their keys. Each
 * builder lays out rects, adds labels and buttons, then hands the finished parts to a view
 * component, so the views do not search for them. AttachHudButton works apart from this, on a HUD
 * that already exists, replacing its menu button with one that carries a notice mark.
 */
#include "game/battle_menus/LevelUpMenuAssets.h"

#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/battle_menus/LevelUpMenuButtonLifetimeScope.h"
#include "game/battle_menus/LevelUpMenuButtonView.h"
#include "game/battle_menus/LevelUpMenuBuyView.h"
#include "game/battle_menus/LevelUpMenuItemFactory.h"
#include "game/battle_menus/LevelUpMenuItemView.h"
#include "game/battle_menus/LevelUpMenuLifetimeScope.h"
#include "game/battle_menus/LevelUpMenuView.h"
#include "game/battle_shared/BattleSharedAssets.h"
#include "game/battle_shared/BattleUiColors.h"
#include "game/battle_shared/IMainCanvasHud.h"
#include "game/services/ButtonView.h"
#include "game/services/ButtonViewBuilder.h"
#include "game/services/UiBuildUtil.h"

namespace {

using Engine::Color;
using Engine::RectTransform;
using Engine::Transform;
using Engine::Vector2;

constexpr float W = BattleSharedAssets::kCanvasWidth;
constexpr float H = BattleSharedAssets::kCanvasHeight;
constexpr float kPopupWidth = 960.0f;
constexpr Vector2 kButtonSize{380.0f, 130.0f};

constexpr Color kDim = Color::FromHex(0x000000, 0.6f);
using namespace BattleUiColors;
constexpr Color kCoinAd = Color::FromHex(0x8A4FD3);

// Register files the row under one key and the factory has its own constant for it. Comparing
// through string_view checks the characters, so changing one key alone stops the build.
static_assert(LevelUpMenuItemFactory::kTemplateKey == std::string_view(LevelUpMenuAssets::LevelUpMenuItemKey));

// A rect of `size` centred on (x, y) from the top-left corner of `parent`.
RectTransform* LevelUpAt(const char* name, Transform* parent, float x, float y, Vector2 size) {
    // Callers measure y downwards from the top, while UI coordinates grow upwards, hence the
    // minus. In a 960-wide parent, (480, 70) gives a box centred across the width, its middle 70
    // below the top edge.
    return UiBuildUtil::Box(name, parent, {0.0f, 1.0f}, {0.5f, 0.5f}, {x, -y}, size);
}

Engine::Text* Label(RectTransform* rect, float size, bool bold, Color color,
                    Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter) {
    // Starts empty: fixed signs such as ">" are set by the caller, and the other labels go to a
    // view that fills them.
    Engine::Text* text = UiBuildUtil::AddLabel(rect, "", size, bold, color);
    text->SetAlignment(alignment);
    return text;
}

// A dim over the whole screen that takes every touch behind the popup.
void Dim(Transform* parent) {
    Engine::Image* dim = UiBuildUtil::AddImage(UiBuildUtil::Stretch("Dim", parent, {0, 0}, {1, 1}), "", kDim);
    // As a raycast target the dim catches touches that would otherwise reach what lies behind. It
    // is created before the panel, so the panel's buttons lie above it and still get theirs.
    dim->SetRaycastTarget(true);
}

// A popup panel of `height` centred at `centreY`, with its title on a darker band; returns the panel.
RectTransform* Panel(const char* name, Transform* parent, float centreY, float height, Engine::Text*& title) {
    RectTransform* panel = LevelUpAt(name, parent, W / 2.0f, centreY, {kPopupWidth, height});
    UiBuildUtil::AddSlicedImage(panel, "Sprite/UI/Panel", kPanel);
    // The band is 960 - 32 = 928 wide and centred, which leaves 16 at each side of the panel.
    RectTransform* band = LevelUpAt("TitleBand", panel, kPopupWidth / 2.0f, 70.0f, {kPopupWidth - 32.0f, 112.0f});
    UiBuildUtil::AddSlicedImage(band, "Sprite/UI/Panel", kNight);
    title = Label(UiBuildUtil::Stretch("Title", band, {0, 0}, {1, 1}), 52.0f, true, kGold);
    return panel;
}

// A 380 x 130 button with a caption and, when `second`, a second label under it (price, amount); the one that
// plays an ad carries the ad mark at its left.
ButtonView* PopupButton(const char* name, Transform* parent, float x, float y, Color color, bool second,
                        const char* icon = "", bool isDeny = false, bool adMark = false) {
    RectTransform* rect = LevelUpAt(name, parent, x, y, kButtonSize);
    ButtonViewStyle style;
    style.color = color;
    // A blank caption, with the wording to come later: the code below, BuildMenu and the row
    // builder look up the button's Text among its children.
    style.caption = " ";
    style.captionSize = 44.0f;
    style.isDeny = isDeny;
    style.adMark = adMark;
    ButtonView* view = ButtonViewBuilder::Build(rect, style);
    if (second) {
        // The caption moves up; the value sits below it, beside its coin.
        Engine::Text* caption = rect->GetGameObject()->GetComponentInChildren<Engine::Text>(true);
        RectTransform* face = caption->GetRectTransform()->Parent()->GetGameObject()->GetRectTransform();
        // Raising the lower anchor to the middle keeps the caption in the upper half; the value's
        // rect spans 8% to 52% of the face's height.
        caption->GetRectTransform()->SetAnchorMin({0.0f, 0.5f});
        caption->SetFontSize(40.0f);
        const float left = adMark ? ButtonViewBuilder::kAdMarkRoom : 0.0f;
        RectTransform* valueRect =
            UiBuildUtil::Stretch("Value", face, {0.0f, 0.08f}, {1.0f, 0.52f}, {left + 40.0f, 0.0f}, {0.0f, 0.0f});
        Engine::Text* value = Label(valueRect, 40.0f, true, ButtonViewBuilder::InkFor(color));
        // An empty icon means no coin, but the pointer itself must not be null. The coin is 44
        // wide and centred at left + 70, so it covers left + 48 to left + 92; with an ad mark
        // everything moves right by the mark's room.
        if (*icon) UiBuildUtil::AddImage(LevelUpAt("Coin", face, left + 70.0f, 92.0f, {44.0f, 44.0f}), icon);
        // The order counts: the caption is first and the value second.
        view->SetButtonTexts({caption, value});
    }
    return view;
}

// WindowRoot holds the dim and the window, while the start button hangs beside it on the menu
// rect. Hiding WindowRoot therefore leaves the start button on screen.
LevelUpMenuView* BuildMenu(Transform* root) {
    RectTransform* menuRect = UiBuildUtil::Stretch("LevelUpMenu", root, {0, 0}, {1, 1});
    RectTransform* windowRoot = UiBuildUtil::Stretch("WindowRoot", menuRect, {0, 0}, {1, 1});
    Dim(windowRoot);
    RectTransform* window = UiBuildUtil::Stretch("Window", windowRoot, {0, 0}, {1, 1});
    Engine::Text* header = nullptr;
    // Centred at 880 with a height of 1140, the panel runs from 310 to 1450. The start button, 130
    // high at 1560, begins at 1495 and so stays clear of it.
    RectTransform* panel = Panel("Panel", window, 880.0f, 1140.0f, header);
    // Three rows of 230 with two gaps of 24 need 738, which fits the height of 780. More or taller
    // rows would run towards the close button.
    RectTransform* items = LevelUpAt("ItemRoot", panel, kPopupWidth / 2.0f, 560.0f, {880.0f, 780.0f});
    auto* column = items->GetGameObject()->AddComponent<Engine::VerticalLayoutGroup>();
    column->SetSpacing(24.0f);
    column->SetChildAlignment(Engine::TextAnchor::UpperCenter);
    // The layout group places the rows but leaves their size alone, so they keep the 880 x 230 set
    // in BuildLevelUpMenuItem.
    column->SetChildControlWidth(false);
    column->SetChildControlHeight(false);
    column->SetChildForceExpandWidth(false);
    column->SetChildForceExpandHeight(false);
    ButtonView* close = PopupButton("CloseButton", panel, kPopupWidth / 2.0f, 1040.0f, kPanelLight, false, "", true);
    ButtonViewBuilder::AnswerBackKey(close);
    // The start button stands alone at the start of a run, under the (hidden) window.
    ButtonView* start = PopupButton("StartButton", menuRect, W / 2.0f, 1560.0f, kHeal, false);
    Engine::Text* startLabel = start->GetGameObject()->GetComponentInChildren<Engine::Text>(true);

    auto* view = menuRect->GetGameObject()->AddComponent<LevelUpMenuView>();
    view->SetStartButton(start);
    view->SetCloseButton(close);
    view->SetItemRoot(items);
    view->SetWindowObject(window->GetGameObject());
    view->SetWindowRoot(windowRoot->GetGameObject());
    // The list has no names, so the position tells the view which text is which; the same goes for
    // the other SetTexts calls here.
    view->SetTexts({header, startLabel});
    return view;
}

// Stacks the popup from top to bottom: title, icon with explanation, the before and after values,
// then the buy and ad buttons above the close button.
LevelUpMenuBuyView* BuildBuyPopup(Transform* root) {
    RectTransform* popup = UiBuildUtil::Stretch("LevelUpMenuBuy", root, {0, 0}, {1, 1});
    Dim(popup);
    Engine::Text* title = nullptr;
    RectTransform* panel = Panel("Panel", popup, 900.0f, 900.0f, title);
    RectTransform* iconRect = LevelUpAt("Icon", panel, 150.0f, 250.0f, {160.0f, 160.0f});
    Engine::Image* icon = UiBuildUtil::AddImage(iconRect, "");
    Engine::Text* explanation = Label(LevelUpAt("Explanation", panel, 590.0f, 250.0f, {640.0f, 180.0f}), 38.0f, false,
                                      kText, Engine::TextAnchor::MiddleLeft);
    // Long explanations break into lines within the 640 width, instead of running out over the
    // panel's edge.
    explanation->SetHorizontalOverflow(Engine::HorizontalWrapMode::Wrap);
    // Before -> after, on a darker strip.
    RectTransform* strip = LevelUpAt("Status", panel, kPopupWidth / 2.0f, 470.0f, {860.0f, 150.0f});
    UiBuildUtil::AddSlicedImage(strip, "Sprite/UI/Panel", kNight);
    // The three labels share the 860 strip without overlap: before covers 30 to 390, the arrow 390
    // to 470 and after 470 to 830.
    Engine::Text* before = Label(LevelUpAt("Before", strip, 210.0f, 75.0f, {360.0f, 120.0f}), 64.0f, true, kMuted);
    Label(LevelUpAt("Arrow", strip, 430.0f, 75.0f, {80.0f, 120.0f}), 64.0f, true, kGold)->SetText(">");
    Engine::Text* after = Label(LevelUpAt("After", strip, 650.0f, 75.0f, {360.0f, 120.0f}), 64.0f, true, kHeal);
    // At 380 wide, the buy button covers 80 to 460 and the ad button 500 to 880, leaving a gap of
    // 40 and equal margins of 80.
    ButtonView* buy = PopupButton("BuyButton", panel, 270.0f, 660.0f, kHeal, true, "Sprite/Effect/Coin");
    ButtonView* ad =
        PopupButton("CoinAdsButton", panel, 690.0f, 660.0f, kCoinAd, true, "Sprite/Effect/Coin", false, true);
    ButtonView* close = PopupButton("CloseButton", panel, kPopupWidth / 2.0f, 810.0f, kPanelLight, false, "", true);
    ButtonViewBuilder::AnswerBackKey(close);
    // Lower than the standard 130. The pivot is the centre, so the button stays at 810 and covers
    // 755 to 865, which leaves 30 below the two buttons above.
    close->GetGameObject()->GetRectTransform()->SetSizeDelta({380.0f, 110.0f});

    auto* view = popup->GetGameObject()->AddComponent<LevelUpMenuBuyView>();
    view->SetIconImage(icon);
    view->SetTexts({title, explanation, before, after});
    view->SetBuyButton(buy);
    view->SetCoinAdsButton(ad);
    view->SetCloseButton(close);
    return view;
}

// A red mark at a button's top-right corner.
Engine::GameObject* NoticeMark(Transform* parent, float x, float y) {
    // Anchored to the parent's top-right corner, so x and y are offsets from there. At (-8, -8)
    // the 52-wide mark reaches 26 - 8 = 18 beyond both edges.
    RectTransform* mark = UiBuildUtil::Box("Notice", parent, {1.0f, 1.0f}, {0.5f, 0.5f}, {x, y}, {52.0f, 52.0f});
    UiBuildUtil::AddSlicedImage(mark, "Sprite/UI/Button", kNotice);
    Label(UiBuildUtil::Stretch("Mark", mark, {0, 0}, {1, 1}), 40.0f, true, kText)->SetText("!");
    // Hidden at first; the view that receives the object decides when to show it.
    mark->GetGameObject()->SetActive(false);
    return mark->GetGameObject();
}

}  // namespace

Engine::GameObject* LevelUpMenuAssets::BuildLevelUpMenu() {
    Engine::GameObject* root = Engine::GameObject::CreateTemplate("LevelUpMenuCanvas", true);
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->SetMode(Engine::Canvas::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(kSortingOrder);
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    // Positions in this code are in units of the W x H reference canvas, and the scaler fits them
    // to the real screen.
    scaler->SetMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({W, H});
    LevelUpMenuView* menu = BuildMenu(root->GetTransform());
    // Built after the menu, so as a later sibling the popup is drawn over it and its dim covers
    // the menu too.
    LevelUpMenuBuyView* buy = BuildBuyPopup(root->GetTransform());
    root->AddComponent<LevelUpMenuLifetimeScope>()->SetViews(menu, buy);
    return root;
}

// Builds one row: the icon at the left, title and value in the middle, and the level-up button
// with its notice mark at the right. The icon and the texts are left blank for the view to fill.
Engine::GameObject* LevelUpMenuAssets::BuildLevelUpMenuItem() {
    Engine::GameObject* root = Engine::GameObject::CreateTemplate("LevelUpMenuItem", true);
    RectTransform* rect = root->GetRectTransform();
    rect->SetSizeDelta({880.0f, 230.0f});
    UiBuildUtil::AddSlicedImage(rect, "Sprite/UI/Panel", kPanelLight);
    RectTransform* iconFrame = LevelUpAt("IconFrame", rect, 120.0f, 115.0f, {170.0f, 170.0f});
    UiBuildUtil::AddSlicedImage(iconFrame, "Sprite/UI/Panel", kNight);
    Engine::Image* icon = UiBuildUtil::AddImage(LevelUpAt("Icon", iconFrame, 85.0f, 85.0f, {130.0f, 130.0f}), "");
    Engine::Text* title = Label(LevelUpAt("StatusTitle", rect, 400.0f, 70.0f, {370.0f, 70.0f}), 38.0f, true, kText,
                                Engine::TextAnchor::MiddleLeft);
    Engine::Text* value = Label(LevelUpAt("StatusValue", rect, 400.0f, 155.0f, {360.0f, 80.0f}), 60.0f, true, kGold,
                                Engine::TextAnchor::MiddleLeft);
    // The button covers 590 to 850, just right of the title, which ends at 400 + 185 = 585. A
    // wider title would slide under it.
    RectTransform* buttonRect = LevelUpAt("LvUpButton", rect, 720.0f, 115.0f, {260.0f, 130.0f});
    ButtonViewStyle style;
    style.color = kHeal;
    style.caption = " ";
    style.captionSize = 46.0f;
    ButtonView* button = ButtonViewBuilder::Build(buttonRect, style);
    Engine::Text* caption = buttonRect->GetGameObject()->GetComponentInChildren<Engine::Text>(true);
    // A child of the button and not of the row, so the mark moves and hides together with the
    // button.
    Engine::GameObject* notice = NoticeMark(buttonRect, -8.0f, -8.0f);

    auto* view = root->AddComponent<LevelUpMenuItemView>();
    view->SetIconImage(icon);
    view->SetButton(button);
    view->SetNoticeIcon(notice);
    view->SetTexts({title, value, caption});
    return root;
}

void LevelUpMenuAssets::AttachHudButton(IMainCanvasHud& canvas) {
    ButtonView* old = canvas.LevelUpMenuButtonView();
    // Without a button there is nothing to replace, and one already replaced is left alone, so a
    // repeated call does not add a second mark or scope.
    if (!old || dynamic_cast<LevelUpMenuButtonView*>(old)) return;
    // Taken before the old view is destroyed, because it is needed afterwards for the scope.
    Engine::GameObject* object = old->GetGameObject();
    auto* view = ButtonViewBuilder::TakeOver<LevelUpMenuButtonView>(*old);
    view->SetNoticeObject(NoticeMark(object->GetTransform(), -10.0f, -10.0f));
    // The canvas gets the new view while the old one still exists, so it is not left pointing at a
    // destroyed component. The other three buttons are passed back unchanged because the call sets
    // all four.
    canvas.SetMenuButtons(view, canvas.CardBookButtonView(), canvas.BossChallengeButtonView(),
                          canvas.ConfigButtonView());
    // Destroys the old view component, not its object, which goes on to carry the new scope.
    Engine::Object::DestroyImmediate(old);
    object->AddComponent<LevelUpMenuButtonLifetimeScope>()->SetView(view);
}

void LevelUpMenuAssets::Register(Engine::AssetCatalog& catalog) {
    // The builder functions themselves are handed over, so registering does not build the
    // templates here.
    catalog.AddTemplate(LevelUpMenuKey, BuildLevelUpMenu);
    catalog.AddTemplate(LevelUpMenuItemKey, BuildLevelUpMenuItem);
}
