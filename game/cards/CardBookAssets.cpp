/*
 * Builds in code the UI templates of the card book: the book popup, its tab, its card cell and the
 * card detail popup. Each builder lays out child objects, then adds a view component and hands it
 * the children it will drive. In both popups the view sits on the popup and the lifetime scope on
 * the canvas root. Register gives the builders to the asset catalog under their keys, while
 * AttachHudButton changes a canvas that already exists. Sibling order matters throughout, as later
 * siblings draw over earlier ones.
 */
#include "game/cards/CardBookAssets.h"
#include "game/cards/CardListAssets.h"

#include <fmt/format.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Quaternion.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticle.h"
#include "game/battle_shared/BattleUiColors.h"
#include "game/battle_shared/IMainCanvasHud.h"
#include "game/cards/CardBookButtonLifetimeScope.h"
#include "game/cards/CardBookButtonView.h"
#include "game/cards/CardBookCardView.h"
#include "game/cards/CardBookLifetimeScope.h"
#include "game/cards/CardBookTabView.h"
#include "game/cards/CardBookView.h"
#include "game/cards/CardCategoryIconView.h"
#include "game/cards/CardDetailLifetimeScope.h"
#include "game/cards/CardDetailView.h"
#include "game/cards/CardRankExplanationView.h"
#include "game/cards/CardView.h"
#include "game/cards/CardsAssets.h"
#include "game/services/ButtonView.h"
#include "game/services/ButtonViewBuilder.h"
#include "game/services/ParticleController.h"
#include "game/services/PopupPanelBuilder.h"
#include "game/services/UiBuildUtil.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::RectTransform;
using Engine::Transform;
using Engine::Vector2;
using namespace BattleUiColors;

constexpr Color kOutline = Color::FromHex(0x12172B);
constexpr Color kTeal = Color::FromHex(0x3ED6C5);
// The buy button: the token colour, a shade deeper; its captions take the ink that reads on it.
constexpr Color kBuyButton = Color::FromHex(0x1F9E91);
constexpr Color kPaper = Color::FromHex(0xF4F1E8);
// A black tint at 35 percent keeps the star's shape but drops its colour, which gives the look of
// an empty rank slot.
constexpr Color kDimStar{0.0f, 0.0f, 0.0f, 0.35f};

constexpr float kPanelWidth = PopupPanelBuilder::kPanelWidth;
constexpr float kBookHeight = 1560.0f;
constexpr float kDetailHeight = 1520.0f;
constexpr float kGridSpacing = 24.0f;
// Counts both the star slots and the rank lines of the detail popup, so the two lists stay equally
// long. A fifth step would not fit as laid out: its last star in RankLine would reach x = 157,
// past the text that starts at 150.
constexpr int kRankSteps = 4;
// Also gives the tab bar its height, so a taller tab makes a taller bar.
constexpr Vector2 kTabSize{170.0f, 132.0f};
constexpr const char* kLegendText = "Fill a card's bar to raise its rank";

// A rect of `size` centred on (x, y) measured from the top-left corner of `parent`.
RectTransform* BookAt(const char* name, Transform* parent, float x, float y, Vector2 size) {
    // The anchor is the parent's top-left corner and UI y grows upward, so y is negated: y = 84
    // puts the centre 84 units below the top edge.
    return UiBuildUtil::Box(name, parent, {0.0f, 1.0f}, {0.5f, 0.5f}, {x, -y}, size);
}

Engine::Text* Label(RectTransform* rect, std::string text, float size, bool bold, Color color,
                    Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter) {
    Engine::Text* label = UiBuildUtil::AddLabel(rect, std::move(text), size, bold, color);
    label->SetAlignment(alignment);
    return label;
}

// A screen-wide overlay canvas at `sortingOrder`; its scope lives on the root, which stays active.
GameObject* OverlayRoot(const char* name, int sortingOrder) {
    GameObject* root = GameObject::CreateTemplate(name, true);
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->SetMode(Engine::Canvas::RenderMode::ScreenSpaceOverlay);
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = root->AddComponent<Engine::CanvasScaler>();
    scaler->SetMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    // Sizes under this canvas are in units of this reference screen: on a 540 x 960 screen a 48
    // unit badge covers 24 pixels.
    scaler->SetReferenceResolution({1080.0f, 1920.0f});
    return root;
}

// A red mark at the top-right corner of `parent`, hidden.
GameObject* NoticeMark(Transform* parent, float x, float y, float size) {
    // x and y run from the corner to the mark's centre, so negative values move it inward. At -12,
    // -12 a 48 unit mark still sticks out 12 units past both edges.
    RectTransform* mark = UiBuildUtil::Box("Notice", parent, {1.0f, 1.0f}, {0.5f, 0.5f}, {x, y}, {size, size});
    UiBuildUtil::AddSlicedImage(mark, ButtonViewBuilder::kButtonSpriteKey, kNotice);
    // The text size has a floor of 40: a 48 unit mark works out at 36 and so gets 40. Only marks
    // over about 53 units enlarge the text.
    Label(UiBuildUtil::Stretch("Mark", mark, {0, 0}, {1, 1}), "!", std::max(size * 0.75f, 40.0f), true, kText);
    mark->GetGameObject()->SetActive(false);
    return mark->GetGameObject();
}

// Pairs run from low to high. By speed times lifetime a spark travels between 260 x 0.4 = 104 and
// 560 x 0.8 = 448 units, well clear of the 50 unit radius it starts in.
const CardListAssets::BurstParticlePreset kRankUpBurst{.name = "RankUpParticle",
                                                       .duration = 0.6f,
                                                       .lifetime = {0.4f, 0.8f},
                                                       .speed = {260.0f, 560.0f},
                                                       .size = {18.0f, 34.0f},
                                                       .color = kGold,
                                                       .count = 32,
                                                       .radius = 50.0f};

// A "RANK UP" tag that pops in over the card and fades; each activation plays it from the start.
GameObject* RankUpTag(Transform* parent) {
    RectTransform* rect = UiBuildUtil::Box("RankUp", parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 20}, {196, 64});
    GameObject* go = rect->GetGameObject();
    // One group on the root fades plate and text together, while the clip scales and lifts only
    // Body, so the root keeps its place on the card.
    go->AddComponent<Engine::CanvasGroup>();
    RectTransform* body = UiBuildUtil::Stretch("Body", rect, {0, 0}, {1, 1});
    UiBuildUtil::AddSlicedImage(body, ButtonViewBuilder::kButtonSpriteKey, kGold);
    Label(UiBuildUtil::Stretch("Text", body, {0, 0}, {1, 1}, {0, 4}, {0, 0}), "RANK UP", 38, true, kOutline);
    constexpr float kLength = 1.1f;
    auto clip = std::make_shared<Engine::AnimationClip>("RankUp", kLength, false);
    // Pops from 0.4 to 1.25 of full size in 0.18 s and settles at 1 by 0.3 s. X and Y use the same
    // keys, or the tag would look stretched on the way.
    clip->SetCurve("Body", Engine::AnimatedProperty::LocalScaleX, {{0.0f, 0.4f}, {0.18f, 1.25f}, {0.3f, 1.0f}});
    clip->SetCurve("Body", Engine::AnimatedProperty::LocalScaleY, {{0.0f, 0.4f}, {0.18f, 1.25f}, {0.3f, 1.0f}});
    clip->SetCurve("Body", Engine::AnimatedProperty::AnchoredPositionY, {{0.0f, 0.0f}, {kLength, 36.0f}});
    // Fades through the group on the tag's root: alpha holds at 1 until 0.75 s, then falls to 0 at
    // 1.1 s, the moment the 36 unit rise ends.
    clip->SetCurve("", {{0.0f, 1.0f}, {0.75f, 1.0f}, {kLength, 0.0f}}, [](GameObject& target, float alpha) {
        if (auto* group = target.GetComponent<Engine::CanvasGroup>()) group->SetAlpha(alpha);
    });
    auto controller = std::make_shared<Engine::AnimatorController>("CardBookRankUp");
    controller->AddState("RankUp", clip);
    go->AddComponent<Engine::Animator>()->SetController(controller);
    // Left inactive so that the animation waits until the tag is switched on.
    go->SetActive(false);
    return go;
}

// ---- the card book

// The buy button: its caption over the price, a card token beside the number.
ButtonView* BuildBuyButton(Transform* parent, float x, float y) {
    RectTransform* rect = BookAt("BuyButton", parent, x, y, {460.0f, 130.0f});
    ButtonViewStyle style;
    style.color = kBuyButton;
    style.caption = " ";
    style.captionSize = 40.0f;
    ButtonView* view = ButtonViewBuilder::Build(rect, style);
    // Fetched before the price label exists, so the search cannot return that one by mistake; true
    // includes inactive objects. The result is used unchecked, so the builder must have made a
    // text.
    Engine::Text* caption = rect->GetGameObject()->GetComponentInChildren<Engine::Text>(true);
    RectTransform* captionRect = caption->GetRectTransform();
    // Confines the caption to the upper 54 percent of the face, ending 6 units below its top,
    // which frees the lower part for the price row.
    captionRect->SetAnchorMin({0.0f, 0.46f});
    captionRect->SetAnchorMax({1.0f, 1.0f});
    captionRect->SetOffsetMin({0.0f, 0.0f});
    captionRect->SetOffsetMax({0.0f, -6.0f});
    Transform* face = captionRect->Parent();
    // Icon and price share the height 0.27. The 48 unit icon spans -58 to -10 from the centre line
    // and the left-aligned price starts at -2, so a longer number grows to the right and never
    // into the icon.
    UiBuildUtil::AddImage(UiBuildUtil::Box("TokenIcon", face, {0.5f, 0.27f}, {0.5f, 0.5f}, {-34.0f, 0.0f}, {48, 48}),
                          "Sprite/Effect/CardToken");
    Engine::Text* price =
        Label(UiBuildUtil::Box("Price", face, {0.5f, 0.27f}, {0.0f, 0.5f}, {-2.0f, 0.0f}, {120.0f, 50.0f}), "", 40,
              true, ButtonViewBuilder::InkFor(kBuyButton), Engine::TextAnchor::MiddleLeft);
    // The mask is the face's last sibling; the new labels stay under it.
    if (Engine::Image* mask = view->DisableMask()) mask->GetTransform()->SetAsLastSibling();
    // Caption first, price second: code that reads these texts by position depends on that order.
    view->SetButtonTexts({caption, price});
    return view;
}

}  // namespace

GameObject* CardBookAssets::BuildCardBook() {
    GameObject* root = OverlayRoot("CardBookCanvas", kCardBookSortingOrder);
    PopupPanel popup = PopupPanelBuilder::Build("Popup", root->GetTransform(), kBookHeight);

    // The title band names the category of the selected tab; the tab bar runs under it.
    Transform* body = popup.body;
    // Centred at 84 and 132 high, the bar spans 18 to 150 from the body's top; the legend below it
    // covers 161 to 211.
    RectTransform* tabRoot = BookAt("Tabs", body, kPanelWidth / 2.0f, 84.0f, {kPanelWidth - 40.0f, kTabSize.y});
    auto* tabs = tabRoot->GetGameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
    tabs->SetSpacing(12.0f);
    tabs->SetChildAlignment(Engine::TextAnchor::MiddleCenter);
    // With size control and forced expansion off, the group only positions the tabs and leaves
    // them at 170 x 132. Five tabs, for example, would take 5 x 170 + 4 x 12 = 898 units.
    tabs->SetChildControlWidth(false);
    tabs->SetChildControlHeight(false);
    tabs->SetChildForceExpandWidth(false);
    tabs->SetChildForceExpandHeight(false);

    // What a cell's bar counts, over the grid.
    RectTransform* legend = BookAt("Legend", body, kPanelWidth / 2.0f, 186.0f, {kPanelWidth - 80.0f, 50.0f});
    UiBuildUtil::AddImage(BookAt("Star", legend, 30.0f, 25.0f, {40.0f, 40.0f}), CardsAssets::RankStarSprite);
    Label(UiBuildUtil::Stretch("Text", legend, {0, 0}, {1, 1}, {64.0f, 0.0f}, {0.0f, 0.0f}), kLegendText, 36, false,
          kMuted, Engine::TextAnchor::MiddleLeft);

    // The grid scrolls inside a well between the legend and the buttons.
    const float bodyHeight = kBookHeight - PopupPanelBuilder::kTitleBandHeight;
    // The well starts 224 below the body's top, clear of the legend, and stops 190 above its
    // bottom, clear of the buttons, which reach up to 160. The columns take 4 x 196 + 3 x 24 = 856
    // units, so a wider cell or gap has to be checked against the panel.
    const CardListAssets::CardGrid grid = CardListAssets::BuildCardGrid(body, {.offsetMin = {30.0f, 190.0f},
                                                                               .offsetMax = {-30.0f, -224.0f},
                                                                               .wellColor = kNight,
                                                                               .cellSize = {kCellWidth, kCellHeight},
                                                                               .spacing = {kGridSpacing, kGridSpacing},
                                                                               .columns = kColumns,
                                                                               .padding = {0, 0, 20, 20}});

    // BookAt measures from the top, so the body's height is needed to centre the buttons 95 above
    // its bottom edge.
    const float buttonY = bodyHeight - 95.0f;
    ButtonViewStyle closeStyle;
    closeStyle.color = kPanelLight;
    closeStyle.caption = " ";
    ButtonView* close =
        ButtonViewBuilder::Build(BookAt("CloseButton", body, 200.0f, buttonY, {300.0f, 130.0f}), closeStyle);
    ButtonViewBuilder::AnswerBackKey(close);
    // Centred 270 from the right edge and 460 wide, the button leaves a margin of 40 there; the
    // close button has 50 on the left.
    ButtonView* buy = BuildBuyButton(body, kPanelWidth - 270.0f, buttonY);

    // The view goes on the popup and the scope on the canvas root, so the popup can be switched
    // off without deactivating the scope's object.
    auto* view = popup.root->AddComponent<CardBookView>();
    view->SetScrollRect(grid.scroll);
    view->SetGridLayoutGroup(grid.layout);
    view->SetCloseButtonView(close);
    view->SetBuyButtonView(buy);
    view->SetTabRoot(tabRoot);
    view->SetCardRoot(grid.content);
    view->SetTitleText(popup.title);
    root->AddComponent<CardBookLifetimeScope>()->SetCardBookView(view);
    return root;
}

GameObject* CardBookAssets::BuildCardBookTab() {
    GameObject* root = GameObject::CreateTemplate("CardBookTab", true);
    RectTransform* rect = root->GetRectTransform();
    rect->SetSizeDelta(kTabSize);
    Engine::Image* tab = UiBuildUtil::AddSlicedImage(rect, ButtonViewBuilder::kButtonSpriteKey);
    // The button on this object needs a graphic that takes pointer hits; the tab's background
    // serves as that target over its full area.
    tab->SetRaycastTarget(true);
    auto* button = root->AddComponent<Engine::Button>();
    Engine::Image* icon =
        UiBuildUtil::AddImage(UiBuildUtil::Box("Icon", rect, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 4}, {92, 92}), "");
    // Added after the icon so that it draws on top.
    GameObject* notice = NoticeMark(rect, -12.0f, -12.0f, 48.0f);
    auto* view = root->AddComponent<CardBookTabView>();
    view->SetTabImage(tab);
    view->SetIconImage(icon);
    view->SetButton(button);
    view->SetNoticeIcon(notice);
    return root;
}

GameObject* CardBookAssets::BuildCardBookCard() {
    GameObject* root = GameObject::CreateTemplate("CardBookCard", true);
    RectTransform* rect = root->GetRectTransform();
    rect->SetSizeDelta({kCellWidth, kCellHeight});
    // The tap target lies under the face, which lets the pointer through to it.
    UiBuildUtil::AddImage(rect, "", Color{0.0f, 0.0f, 0.0f, 0.0f})->SetRaycastTarget(true);
    auto* button = root->AddComponent<Engine::Button>();

    // Fits the card to the cell's width in its own proportions. The count row ends 74 units under
    // the card, so this height must not exceed 256 if everything is to fit the 330 unit cell.
    const float cardHeight = kCellWidth * CardsAssets::kCardHeight / CardsAssets::kCardWidth;
    // With the pivot at the top centre the card turns about its own vertical middle line. The
    // gauge is a child of the cell, not of this root, so it stays still during a turn.
    RectTransform* cardRoot =
        UiBuildUtil::Box("CardRoot", rect, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {kCellWidth, cardHeight});
    // The back faces away until the card root is turned over; the face (placed first) then faces away instead.
    RectTransform* back = UiBuildUtil::Stretch("CardBack", cardRoot, {0, 0}, {1, 1});
    back->SetLocalRotation(Engine::Quaternion::Euler({0.0f, 180.0f, 0.0f}));
    UiBuildUtil::AddImage(back, CardsAssets::CardBackSprite);

    // The gauge: a teal bar sliding into a dark track, its count under it beside the rank star it leads to.
    const float gaugeY = cardHeight + 18.0f;
    RectTransform* track = BookAt("Gauge", rect, kCellWidth / 2.0f, gaugeY, {176.0f, 26.0f});
    UiBuildUtil::AddSlicedImage(track, "Sprite/UI/GaugeBar");
    RectTransform* inner = UiBuildUtil::Stretch("Inner", track, {0, 0}, {1, 1}, {5.0f, 5.0f}, {-5.0f, -5.0f});
    // Clips the fill to an area 166 wide, the track's 176 less 5 on each side. A fill moved 83 to
    // the left therefore shows half its width, and moving it, unlike scaling, keeps its end in
    // shape.
    inner->GetGameObject()->AddComponent<Engine::RectMask2D>();
    RectTransform* fill = UiBuildUtil::Stretch("Fill", inner, {0, 0}, {1, 1});
    UiBuildUtil::AddSlicedImage(fill, "Sprite/UI/GaugeFill", kTeal);
    UiBuildUtil::AddImage(BookAt("ExpStar", rect, 34.0f, gaugeY + 36.0f, {34.0f, 34.0f}), CardsAssets::RankStarSprite);
    Engine::Text* expText =
        Label(BookAt("ExpText", rect, kCellWidth / 2.0f + 20.0f, gaugeY + 36.0f, {150.0f, 40.0f}), "", 36, true, kText);

    // Both effects are children of the card root, so they follow its turns, and they come after
    // the back, so they draw over it.
    ParticleController* particle = CardListAssets::BuildBurstParticle(cardRoot, kRankUpBurst);
    GameObject* rankUp = RankUpTag(cardRoot);

    auto* view = root->AddComponent<CardBookCardView>();
    view->SetCardRootTransform(cardRoot);
    // This is the part that slides; the track and the mask around it stay fixed.
    view->SetGaugeTransform(fill);
    view->SetExpText(expText);
    view->SetCardButton(button);
    view->SetCardRankUpObject(rankUp);
    view->SetRankUpParticle(particle);
    return root;
}

// ---- the card detail

namespace {

// The card's face in full: level colour, picture, rare frame, category, level.
struct DetailCard {
    // Indexed by CardDetailImageKind, so the order of the slots is fixed by that enum and not by
    // the order of building.
    std::vector<Engine::Ref<Engine::Image>> images;
    RectTransform* content = nullptr;
    GameObject* levelObject = nullptr;
    GameObject* levelMaxObject = nullptr;
    GameObject* rareObject = nullptr;
    CardCategoryIconView* icon = nullptr;
    Engine::Text* levelCaption = nullptr;
    Engine::Text* levelValue = nullptr;
};

// Returns only the parts the view has to change; fixed ones, such as the window and the MAX
// caption, just stay in the tree.
DetailCard BuildDetailCard(Transform* parent, float x, float y) {
    constexpr float w = 300.0f;
    constexpr float h = 400.0f;
    DetailCard card;
    // The images are stored by index below, so the slots must exist first, and each kind used must
    // have a value under 3.
    card.images.resize(3);
    RectTransform* rect = BookAt("Card", parent, x, y, {w, h});
    const std::shared_ptr<Engine::Sprite> frame = UiBuildUtil::LoadSprite(CardsAssets::CardFrameSprite);

    // Built before the front so that it lies behind it. It is 12 units larger on every side, so
    // its edge shows as a gold rim around the card.
    RectTransform* rare = UiBuildUtil::Stretch("RareCard", rect, {0, 0}, {1, 1}, {-12, -12}, {12, 12});
    UiBuildUtil::AddImage(rare, CardsAssets::CardFrameSprite, Color::FromHex(0xF5C542, 0.6f));
    card.rareObject = rare->GetGameObject();

    Engine::Image* front =
        UiBuildUtil::AddImage(UiBuildUtil::Stretch("Front", rect, {0, 0}, {1, 1}), CardsAssets::CardFrameSprite);
    card.images[static_cast<size_t>(CardDetailImageKind::Front)] = front;
    UiBuildUtil::AddImage(BookAt("Window", rect, w / 2.0f, 176.0f, {246, 222}), "", Color::FromHex(0xF4F1E8, 0.85f));
    RectTransform* contentFrame = BookAt("ContentFrame", rect, w / 2.0f, 176.0f, {220, 220});
    // Scaling the frame shrinks the picture inside it: 256 x 0.78 is about 200, which fits the 246
    // x 222 window.
    contentFrame->SetLocalScale({0.78f, 0.78f, 1.0f});
    card.content = contentFrame;
    card.images[static_cast<size_t>(CardDetailImageKind::Content)] = UiBuildUtil::AddImage(
        UiBuildUtil::Box("Content", contentFrame, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {256, 256}), "");

    // The rare ribbon sits on the rare frame, so it comes and goes with it; it rises above the card, which would
    // cover it.
    RectTransform* ribbon = UiBuildUtil::Box("RareRibbon", rare, {0.5f, 1.0f}, {0.5f, 0.5f}, {0, 12}, {150, 50});
    card.images[static_cast<size_t>(CardDetailImageKind::RareFront)] =
        UiBuildUtil::AddSlicedImage(ribbon, "Sprite/UI/Panel", kGold);
    Label(UiBuildUtil::Stretch("Text", ribbon, {0, 0}, {1, 1}), "RARE", 36, true, kOutline);

    // Caption and number meet near x = 71: the right-aligned caption box ends at 72 and the
    // left-aligned number box starts at 70, so the two stay together for one digit or two.
    card.levelCaption = Label(BookAt("Level", rect, 42.0f, 40.0f, {60, 44}), CardView::kLevelCaption, 36, true,
                              kOutline, Engine::TextAnchor::MiddleRight);
    card.levelValue = Label(BookAt("LevelValue", rect, 96.0f, 40.0f, {52, 52}), "", 48, true, kOutline,
                            Engine::TextAnchor::MiddleLeft);
    RectTransform* iconRect = BookAt("CategoryIcon", rect, w - 46.0f, 44.0f, {64, 64});
    card.icon = iconRect->GetGameObject()->AddComponent<CardCategoryIconView>();
    card.icon->SetCategoryImage(UiBuildUtil::AddImage(iconRect, ""));

    // The arrow (24 to 72 across) and the MAX plate (16 to 116) share the bottom-left corner, so
    // showing both would stack them. Both are left active here; the view receives them as a pair
    // to switch.
    RectTransform* up = BookAt("LevelUp", rect, 48.0f, h - 50.0f, {48, 48});
    Label(up, "\u25B2", 40, true, CardsAssets::kLevelUpMarkColor);
    card.levelObject = up->GetGameObject();
    RectTransform* max = BookAt("LevelMax", rect, 66.0f, h - 50.0f, {100, 48});
    UiBuildUtil::AddSlicedImage(max, "Sprite/UI/Panel", kGold);
    Label(UiBuildUtil::Stretch("Text", max, {0, 0}, {1, 1}), "MAX", 36, true, kOutline);
    card.levelMaxObject = max->GetGameObject();
    return card;
}

// One line per rank step: the step's stars, then its bonus.
CardRankExplanationView* RankLine(Transform* parent, int step, float y, float width) {
    RectTransform* rect = BookAt("RankLine", parent, width / 2.0f, y, {width - 40.0f, 72.0f});
    std::vector<Engine::Ref<Engine::Image>> icons;
    // step counts from 0, so <= draws one star more than its value: step 3 gives four, centred at
    // 20, 50, 80 and 110. The last one ends at 127, short of the text at 150.
    for (int i = 0; i <= step; ++i)
        icons.emplace_back(UiBuildUtil::AddImage(
            UiBuildUtil::Box(fmt::format("Star{}", i + 1).c_str(), rect, {0.0f, 0.5f}, {0.5f, 0.5f},
                             {20.0f + 30.0f * static_cast<float>(i), 0.0f}, {34, 34}),
            CardsAssets::RankStarSprite));
    // Starts in the disabled colour; the view holds the label and can recolour it.
    Engine::Text* text = Label(UiBuildUtil::Stretch("Text", rect, {0, 0}, {1, 1}, {150.0f, 0.0f}, {0.0f, 0.0f}), "", 36,
                               false, CardRankExplanationView::DisabledTextColor, Engine::TextAnchor::MiddleLeft);
    auto* view = rect->GetGameObject()->AddComponent<CardRankExplanationView>();
    view->SetTextLabel(text);
    view->SetRankIcons(std::move(icons));
    return view;
}

}  // namespace

GameObject* CardBookAssets::BuildCardDetail() {
    GameObject* root = OverlayRoot("CardDetailCanvas", kCardDetailSortingOrder);
    PopupPanel popup = PopupPanelBuilder::Build("Popup", root->GetTransform(), kDetailHeight);
    Transform* body = popup.body;
    const float bodyHeight = kDetailHeight - PopupPanelBuilder::kTitleBandHeight;

    // The 300 x 400 card covers 50 to 350 across and 50 to 450 down, which leaves 20 units above
    // the sheet of paper.
    DetailCard card = BuildDetailCard(body, 200.0f, 250.0f);
    // Beside the card: the power at the card's rank over its rank stars.
    Engine::Text* power = Label(BookAt("Power", body, 660.0f, 150.0f, {520.0f, 90.0f}), "", 56, true, kGold);
    std::vector<Engine::Ref<GameObject>> rankObjects;
    for (int i = 0; i < kRankSteps; ++i) {
        // The slots are centred at 540, 620, 700 and 780, so the row's middle is 660, right under
        // the power text.
        RectTransform* slot = BookAt(fmt::format("RankSlot{}", i + 1).c_str(), body,
                                     540.0f + 80.0f * static_cast<float>(i), 270.0f, {68, 68});
        // The dim star stays visible as the empty slot; the bright one covers it exactly and
        // starts hidden. Only bright stars go into rankObjects, left to right, so switching on the
        // first two shows two of four.
        UiBuildUtil::AddImage(slot, CardsAssets::RankStarSprite, kDimStar);
        RectTransform* star = UiBuildUtil::Stretch("Star", slot, {0, 0}, {1, 1});
        UiBuildUtil::AddImage(star, CardsAssets::RankStarSprite);
        star->GetGameObject()->SetActive(false);
        rankObjects.emplace_back(star->GetGameObject());
    }

    // The explanation and the rank lines on a sheet of paper.
    RectTransform* paper = UiBuildUtil::Stretch("Paper", body, {0, 0}, {1, 1}, {40.0f, 190.0f}, {-40.0f, -470.0f});
    UiBuildUtil::AddSlicedImage(paper, "Sprite/UI/Panel", kPaper);
    const float paperWidth = kPanelWidth - 80.0f;
    // Anchored to the sheet's top edge, from 24 to 370 below it. The box thus keeps its 346 units
    // whatever the sheet's height, and stays above the rule at 388.
    Engine::Text* explanation =
        Label(UiBuildUtil::Stretch("Explanation", paper, {0, 1}, {1, 1}, {30.0f, -370.0f}, {-30.0f, -24.0f}), "", 36,
              false, CardRankExplanationView::EnabledTextColor, Engine::TextAnchor::UpperLeft);
    explanation->SetLineSpacing(1.1f);
    UiBuildUtil::AddImage(BookAt("Rule", paper, paperWidth / 2.0f, 388.0f, {paperWidth - 60.0f, 4.0f}), "",
                          Color::FromHex(0x12172B, 0.2f));
    std::vector<Engine::Ref<CardRankExplanationView>> rankLines;
    // The first line is centred at 432 and so starts at 396, just under the rule. Lines are 72
    // high and 72 apart, so they touch without overlapping.
    for (int i = 0; i < kRankSteps; ++i)
        rankLines.emplace_back(RankLine(paper, i, 432.0f + 72.0f * static_cast<float>(i), paperWidth));

    ButtonViewStyle closeStyle;
    closeStyle.color = kPanelLight;
    closeStyle.caption = " ";
    ButtonView* close = ButtonViewBuilder::Build(
        BookAt("CloseButton", body, kPanelWidth / 2.0f, bodyHeight - 95.0f, PopupPanelBuilder::kButtonSize),
        closeStyle);
    ButtonViewBuilder::AnswerBackKey(close);

    auto* view = popup.root->AddComponent<CardDetailView>();
    // Only the vector is moved out of card; the plain pointers read from it below stay valid.
    view->SetImages(std::move(card.images));
    // Position alone tells these texts apart: title, explanation, level caption, level value,
    // power. Reordering them here would put the wrong text in each label.
    view->SetTexts({popup.title, explanation, card.levelCaption, card.levelValue, power});
    view->SetContentTransform(card.content);
    view->SetCloseButton(close);
    view->SetLevelObjects(card.levelObject, card.levelMaxObject);
    view->SetRareCardObject(card.rareObject);
    view->SetCategoryIcon(card.icon);
    view->SetRanks(std::move(rankObjects), std::move(rankLines));
    root->AddComponent<CardDetailLifetimeScope>()->SetCardDetailView(view);
    return root;
}

void CardBookAssets::AttachHudButton(IMainCanvasHud& canvas) {
    ButtonView* old = canvas.CardBookButtonView();
    // Stops when there is no button or when the swap has been made already, so a second call adds
    // no second badge or scope.
    if (!old || dynamic_cast<CardBookButtonView*>(old)) return;
    // Kept because old is destroyed below, while the object it sits on lives on with the new view.
    GameObject* object = old->GetGameObject();
    auto* view = ButtonViewBuilder::TakeOver<CardBookButtonView>(*old);
    view->SetNoticeObject(NoticeMark(object->GetTransform(), -10.0f, -10.0f, 48.0f));
    // The setter takes all four buttons at once, so the other three are read back and passed on
    // unchanged. This must come before old is destroyed, or the canvas would still hold a dead
    // button.
    canvas.SetMenuButtons(canvas.LevelUpMenuButtonView(), view, canvas.BossChallengeButtonView(),
                          canvas.ConfigButtonView());
    Engine::Object::DestroyImmediate(old);
    // Added last, once the view has its badge and the canvas refers to it, so the scope starts
    // from a finished button.
    object->AddComponent<CardBookButtonLifetimeScope>()->SetCardBookButtonView(view);
}

void CardBookAssets::Register(Engine::AssetCatalog& catalog) {
    // The builders are passed as functions and not called, so registering constructs no UI by
    // itself.
    catalog.AddTemplate(CardBookKey, BuildCardBook);
    catalog.AddTemplate(CardBookTabKey, BuildCardBookTab);
    catalog.AddTemplate(CardBookCardKey, BuildCardBookCard);
    catalog.AddTemplate(CardDetailKey, BuildCardDetail);
}
