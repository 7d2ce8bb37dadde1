/*
 * Builds the card list popup and two kinds of card cell in code and registers them as templates
 * under asset keys. Each template starts from a root object; helpers add rects, images, buttons
 * and layout below it, and the finished parts go to a view component through setters. The list
 * template also carries a lifetime scope that receives the view, the sort button and the toggle.
 * Later siblings are drawn over earlier ones, so the order in which children are added matters as
 * much as their positions.
 */
#include "game/cards/CardListAssets.h"

#include "engine/anim/ParticleSystem.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticle.h"
#include "game/battle_shared/BattleUiColors.h"
#include "game/cards/ReadCardListLifetimeScope.h"
#include "game/cards/ReadCardListView.h"
#include "game/cards/ReadCardView.h"
#include "game/cards/SelectCardView.h"
#include "game/cards/SortButtonView.h"
#include "game/cards/ToggleView.h"
#include "game/services/ButtonView.h"
#include "game/services/ButtonViewBuilder.h"
#include "game/services/ParticleController.h"
#include "game/services/UiBuildUtil.h"

namespace {

using BattleUiColors::kText;

using Engine::Color;
using Engine::RectTransform;
using Engine::Transform;
using Engine::Vector2;

constexpr Color kBackdrop{0.0f, 0.0f, 0.0f, 0.6f};
constexpr Color kListWindow = Color::FromHex(0x2B3563);
constexpr Color kWell = Color::FromHex(0x1B2240);
constexpr Color kSortButton = Color::FromHex(0x3D4A85);
constexpr Color kListDim{0.0f, 0.0f, 0.0f, 0.55f};
constexpr Color kSpark = Color::FromHex(0xF5C542);

// Above the battle's camera canvas and its HUD.
constexpr int kListSortingOrder = 20;
// On the 1080 by 1920 reference resolution this leaves 40 units free at each side and 180 above
// and below.
constexpr float kWindowWidth = 1000.0f;
constexpr float kWindowHeight = 1560.0f;
constexpr float kListSpacing = 20.0f;

// A rect of `size` centred on (x, y) measured from the top-left corner of `parent`.
RectTransform* ListAt(const char* name, Transform* parent, float x, float y, Vector2 size) {
    // The y axis points up while callers count downwards, hence the minus: the title at (500, 70)
    // is anchored at (500, -70).
    return UiBuildUtil::Box(name, parent, {0.0f, 1.0f}, {0.5f, 0.5f}, {x, -y}, size);
}

const CardListAssets::BurstParticlePreset kLevelUpBurst{.name = "LevelUpParticle",
                                                        .duration = 0.6f,
                                                        .lifetime = {0.4f, 0.7f},
                                                        .speed = {300.0f, 600.0f},
                                                        .size = {18.0f, 32.0f},
                                                        .color = kSpark,
                                                        .count = 28,
                                                        .radius = 40.0f};

}  // namespace

void CardListAssets::Register(Engine::AssetCatalog& catalog) {
    catalog.AddTemplate(ReadCardListKey, BuildReadCardList);
    catalog.AddTemplate(ReadCardKey, BuildReadCard);
    catalog.AddTemplate(SelectCardKey, BuildSelectCard);
}

ParticleController* CardListAssets::BuildBurstParticle(Transform* parent, const BurstParticlePreset& preset) {
    // A rect without size at the parent's middle, so the sparks spread from the centre of the
    // card.
    RectTransform* rect = UiBuildUtil::Box(preset.name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {0, 0});
    Engine::GameObject* go = rect->GetGameObject();
    go->AddComponent<Engine::UIParticle>();
    auto* ps = go->AddComponent<Engine::ParticleSystem>();
    auto& main = ps->Main();
    main.Duration = preset.duration;
    main.Loop = false;
    // Keeps the burst from going off when the cell first appears; it has to be played explicitly.
    main.PlayOnAwake = false;
    main.StartLifetime = preset.lifetime;
    main.StartSpeed = preset.speed;
    main.StartSize = preset.size;
    main.StartColor = preset.color;
    auto& emission = ps->Emission();
    // With no steady rate, the one burst at time 0 is the whole effect: the level-up preset throws
    // its 28 sparks at once.
    emission.RateOverTime = 0.0f;
    emission.Bursts = {{0.0f, preset.count}};
    ps->Shape().Radius = preset.radius;
    ps->Renderer().Sprite = UiBuildUtil::LoadSprite("Sprite/Effect/HitSpark");
    // Added after the particle system, which is therefore already on the object when Reset runs.
    auto* controller = go->AddComponent<ParticleController>();
    controller->Reset();
    return controller;
}

// Nests three rects: the well draws the background and holds the scroll component, the viewport
// clips, and the content carries the cards and moves. The caller gets the scroll, the content to
// put cards under, and the grid.
CardListAssets::CardGrid CardListAssets::BuildCardGrid(Transform* parent, const CardGridLayout& layout) {
    RectTransform* well = UiBuildUtil::Stretch("Scroll", parent, {0, 0}, {1, 1}, layout.offsetMin, layout.offsetMax);
    // The well takes touches so that a drag starting between the cards can scroll too.
    UiBuildUtil::AddSlicedImage(well, "Sprite/UI/Panel", layout.wellColor)->SetRaycastTarget(true);
    const float inset = layout.viewportInset;
    // The maximum corner needs the negative inset; an inset of 10 makes the viewport 10 units
    // smaller on each side.
    RectTransform* viewport = UiBuildUtil::Stretch("Viewport", well, {0, 0}, {1, 1}, {inset, inset}, {-inset, -inset});
    viewport->GetGameObject()->AddComponent<Engine::RectMask2D>();
    RectTransform* content = UiBuildUtil::Box("Cards", viewport, {0.5f, 1.0f}, {0.5f, 1.0f}, {}, {0.0f, 0.0f});
    // Spreading the anchors over the top edge turns the width of 0 into "as wide as the viewport".
    // The pivot stays at the top centre, so the content grows downwards as rows are added.
    content->SetAnchorMin({0.0f, 1.0f});
    content->SetAnchorMax({1.0f, 1.0f});
    auto* grid = content->GetGameObject()->AddComponent<Engine::GridLayoutGroup>();
    grid->SetCellSize(layout.cellSize);
    grid->SetSpacing(layout.spacing);
    grid->SetConstraint(Engine::GridLayoutGroup::Constraint::FixedColumnCount);
    grid->SetConstraintCount(layout.columns);
    grid->SetChildAlignment(Engine::TextAnchor::UpperCenter);
    grid->SetPadding(layout.padding);
    // The height follows the rows of the grid. Without this the content would keep its height of 0
    // and there would be nothing to scroll.
    content->GetGameObject()->AddComponent<Engine::ContentSizeFitter>()->SetVerticalFit(
        Engine::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = well->GetGameObject()->AddComponent<Engine::ScrollRect>();
    scroll->SetViewport(viewport);
    scroll->SetContent(content);
    scroll->SetHorizontal(false);
    scroll->SetMovement(Engine::ScrollRect::MovementType::Clamped);
    return {scroll, content, grid};
}

SortButtonView* CardListAssets::BuildSortButton(Transform* parent, float x, float y) {
    // The order's picture at the left, the order it shows now in words beside it; x is the button's left part.
    RectTransform* rect = ListAt("SortButton", parent, x + kSortButtonSize.x / 2.0f - 48.0f, y, kSortButtonSize);
    Engine::Image* face = UiBuildUtil::AddSlicedImage(rect, ButtonViewBuilder::kButtonSpriteKey, kSortButton);
    face->SetRaycastTarget(true);
    face->SetMinimumRaycastSize(ButtonViewBuilder::kMinTouchSize);
    auto* button = rect->GetGameObject()->AddComponent<Engine::Button>();
    Engine::Image* icon = UiBuildUtil::AddImage(
        UiBuildUtil::Box("Icon", rect, {0.0f, 0.5f}, {0.5f, 0.5f}, {48.0f, 2.0f}, {72.0f, 72.0f}), SortAscendingSprite);
    // The icon covers 12 to 84 from the left edge (48 with 36 to each side), so the text starts at
    // 92, 8 units after it.
    Engine::Text* label = UiBuildUtil::AddLabel(
        UiBuildUtil::Stretch("Order", rect, {0, 0}, {1, 1}, {92.0f, 6.0f}, {-10.0f, 0.0f}), "", 36.0f, true, kText);
    label->SetAlignment(Engine::TextAnchor::MiddleLeft);
    label->SetHorizontalOverflow(Engine::HorizontalWrapMode::Overflow);
    auto* view = rect->GetGameObject()->AddComponent<SortButtonView>();
    view->SetButton(button);
    view->SetSortImage(icon);
    view->SetSortLabel(label);
    // Ascending comes first, the same picture the icon was created with.
    view->SetSortSprites({UiBuildUtil::LoadSprite(SortAscendingSprite), UiBuildUtil::LoadSprite(SortDescendingSprite)});
    return view;
}

ToggleView* CardListAssets::BuildToggle(Transform* parent, float x, float y) {
    RectTransform* rect = ListAt("DetailToggle", parent, x, y, {140.0f, 64.0f});
    Engine::Image* track = UiBuildUtil::AddSlicedImage(rect, "Sprite/UI/Panel", ToggleView::kOffColor);
    track->SetRaycastTarget(true);
    // What the switch shows, at its left; a tap on the word flips it too.
    constexpr float kLabelWidth = 150.0f;
    // The pivot is at the label's right edge, so the word lies wholly outside the track, from 164
    // to 14 units left of it.
    Engine::Text* label = UiBuildUtil::AddLabel(
        UiBuildUtil::Box("Label", rect, {0.0f, 0.5f}, {1.0f, 0.5f}, {-14.0f, 0.0f}, {kLabelWidth, 64.0f}),
        kToggleCaption, 36.0f, true, kText);
    label->SetAlignment(Engine::TextAnchor::MiddleRight);
    // Half of what the track's height of 64 lacks to the minimum touch height, for the top and the
    // bottom alike.
    const float reach = (ButtonViewBuilder::kMinTouchSize.y - 64.0f) / 2.0f;
    track->SetRaycastPadding({.left = kLabelWidth + 14.0f, .bottom = reach, .right = 8.0f, .top = reach});
    rect->GetGameObject()->AddComponent<Engine::Button>();
    // Starts on the off side, matching the track's off colour, at the negative of the edge
    // position given to the view below. The knob then reaches 38 + 28 = 66 of the track's half
    // width of 70, which leaves a gap of 4.
    RectTransform* knob = UiBuildUtil::Box("Knob", rect, {0.5f, 0.5f}, {0.5f, 0.5f}, {-38.0f, 0.0f}, {56.0f, 56.0f});
    UiBuildUtil::AddImage(knob, ToggleKnobSprite);
    auto* view = rect->GetGameObject()->AddComponent<ToggleView>();
    // Reset runs before the setters, so the values they assign are the ones that stay.
    view->Reset();
    view->SetBackgroundImage(track);
    view->SetHandleTransform(knob);
    view->SetEdgePos(38.0f);
    return view;
}

Engine::GameObject* CardListAssets::BuildListRoot(const char* name) {
    Engine::GameObject* root = Engine::GameObject::CreateTemplate(name, true);
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->SetSortingOrder(kListSortingOrder);
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->SetMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080.0f, 1920.0f});
    return root;
}

Engine::GameObject* CardListAssets::BuildReadCardList() {
    Engine::GameObject* root = BuildListRoot("ReadCardList");
    // The view hides its own object: it sits below the root, which keeps the list's scope awake.
    RectTransform* popup = UiBuildUtil::Stretch("Popup", root->GetTransform(), {0, 0}, {1, 1});
    Transform* top = popup;
    // The backdrop takes every touch, so the battle underneath cannot be tapped.
    UiBuildUtil::AddImage(UiBuildUtil::Stretch("Backdrop", top, {0, 0}, {1, 1}), "", kBackdrop)->SetRaycastTarget(true);

    RectTransform* window =
        UiBuildUtil::Box("Window", top, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {kWindowWidth, kWindowHeight});
    UiBuildUtil::AddSlicedImage(window, "Sprite/UI/Panel", kListWindow)->SetRaycastTarget(true);
    // The title has no text yet; its label goes to the view further down.
    Engine::Text* title = UiBuildUtil::AddLabel(ListAt("Title", window, kWindowWidth / 2.0f, 70.0f, {600.0f, 80.0f}),
                                                "", 56.0f, true, kText);
    SortButtonView* sortButton = BuildSortButton(window, 80.0f, 170.0f);
    // Both tools share the row at 170. The track spans 830 to 970 and its caption begins at 666.
    ToggleView* toggle = BuildToggle(window, kWindowWidth - 100.0f, 170.0f);

    // The card grid scrolls inside a well between the tool row and the close button.
    const float wellTop = 230.0f;
    // Measured from the window's top, so the bottom is at 1380 and the well is 1150 high. The
    // lower offset counts from the window's bottom instead, which is why it is turned back into
    // 1560 - 1380 = 180.
    const float wellBottom = kWindowHeight - 180.0f;
    const CardGrid grid = BuildCardGrid(window, {.offsetMin = {40.0f, kWindowHeight - wellBottom},
                                                 .offsetMax = {-40.0f, -wellTop},
                                                 .wellColor = kWell,
                                                 .spacing = {kListSpacing, kListSpacing},
                                                 .padding = {0, 0, 20, 20}});

    ButtonViewStyle closeStyle;
    // Only a blank for now: the text component is fetched from the finished button below and
    // handed to the view.
    closeStyle.caption = " ";
    ButtonView* close = ButtonViewBuilder::Build(
        ListAt("CloseButton", window, kWindowWidth / 2.0f, kWindowHeight - 90.0f, {360.0f, 120.0f}), closeStyle);
    ButtonViewBuilder::AnswerBackKey(close);

    auto* view = popup->GetGameObject()->AddComponent<ReadCardListView>();
    view->SetCloseButton(close);
    view->SetCardRoot(grid.content);
    view->SetWindowObject(window->GetGameObject());
    Engine::Text* caption = close->GetGameObject()->GetComponentInChildren<Engine::Text>(true);
    // The position in the list tells the two texts apart: title first, close caption second.
    view->SetTexts({title, caption});
    auto* scope = root->AddComponent<ReadCardListLifetimeScope>();
    scope->SetReadCardListView(view);
    scope->SetSortButtonView(sortButton);
    scope->SetToggleView(toggle);
    return root;
}

// Just a cell of the right size with an empty CardRoot stretched over it; no card face is built
// here, and the view gets the rect to hold one.
Engine::GameObject* CardListAssets::BuildReadCard() {
    Engine::GameObject* root = Engine::GameObject::CreateTemplate("ReadCard", true);
    RectTransform* rect = root->GetRectTransform();
    rect->SetSizeDelta({kCellWidth, kCellHeight});
    RectTransform* cardRoot = UiBuildUtil::Stretch("CardRoot", rect, {0, 0}, {1, 1});
    auto* view = root->AddComponent<ReadCardView>();
    view->SetCardRootTransform(cardRoot);
    return root;
}

// Stacks the cell from back to front: the clear tap target on the root itself, the card root, the
// dimming mask, the level-up sparks and the unlock overlay on top.
Engine::GameObject* CardListAssets::BuildSelectCard() {
    Engine::GameObject* root = Engine::GameObject::CreateTemplate("SelectCard", true);
    RectTransform* rect = root->GetRectTransform();
    rect->SetSizeDelta({kCellWidth, kCellHeight});
    // The tap target lies under the face, which lets the pointer through to it.
    UiBuildUtil::AddImage(rect, "", Color{0.0f, 0.0f, 0.0f, 0.0f})->SetRaycastTarget(true);
    auto* button = root->AddComponent<Engine::Button>();
    RectTransform* cardRoot = UiBuildUtil::Stretch("CardRoot", rect, {0, 0}, {1, 1});
    Engine::Image* mask =
        UiBuildUtil::AddImage(UiBuildUtil::Stretch("DisableMask", rect, {0, 0}, {1, 1}), "", kListDim);
    // Only the image is switched off and its object stays active, while the unlock overlay below
    // is switched off as a whole object.
    mask->SetEnabled(false);
    ParticleController* particle = BuildBurstParticle(rect, kLevelUpBurst);

    RectTransform* overlay = UiBuildUtil::Stretch("Unlock", rect, {0, 0}, {1, 1});
    // While the overlay is shown it takes the touches, so a tap beside the unlock button does not
    // reach the card's button below.
    UiBuildUtil::AddImage(overlay, "", kListDim)->SetRaycastTarget(true);
    // The unlock plays an ad: the ad mark over the word.
    ButtonViewStyle unlockStyle;
    unlockStyle.caption = kUnlockCaption;
    unlockStyle.captionSize = 36.0f;
    unlockStyle.iconKey = ButtonViewBuilder::kAdMarkSpriteKey;
    unlockStyle.color = Color::FromHex(0xF5C542);
    ButtonView* unlock = ButtonViewBuilder::Build(
        UiBuildUtil::Box("UnlockButton", overlay, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 50.0f}, {190.0f, 140.0f}),
        unlockStyle);
    // Switched off after its button is built, which hides both; a cell starts out unlocked in
    // looks until the overlay is activated.
    overlay->GetGameObject()->SetActive(false);

    auto* view = root->AddComponent<SelectCardView>();
    view->SetButton(button);
    view->SetDisableMask(mask);
    view->SetCardRootTransform(cardRoot);
    view->SetLevelUpParticle(particle);
    view->SetUnlockObject(overlay->GetGameObject());
    view->SetUnlockButton(unlock);
    return root;
}
