#include "game/battle/MainCanvasAssets.h"

#include <algorithm>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "game/battle/BattleBgView.h"
#include "game/battle/BattleTitleView.h"
#include "game/battle/BeltConveyorView.h"
#include "game/battle/MainCanvas.h"
#include "game/battle/UIObjectScroll.h"
#include "game/battle_shared/BattleUiColors.h"
#include "game/battle_shared/LocatorKind.h"
#include "game/services/ButtonView.h"
#include "game/services/ButtonViewBuilder.h"
#include "game/services/CanvasSafeAreaAdjuster.h"
#include "game/services/UiBuildUtil.h"

namespace {

using Engine::Color;
using Engine::RectTransform;
using Engine::Transform;
using Engine::Vector2;

constexpr float W = MainCanvasAssets::kCanvasWidth;
constexpr float H = MainCanvasAssets::kCanvasHeight;

using namespace BattleUiColors;

// The screen's bands, in canvas units from the top.
constexpr float kHudBottom = 170.0f;
constexpr float kFieldBottom = 1050.0f;
constexpr float kControlsBottom = 1190.0f;
constexpr float kLaneBottom = 1770.0f;

constexpr float kBeltY = 1470.0f;  // the belt's middle, from the top
constexpr float kBeltLeft = 170.0f;
constexpr float kBeltRight = 880.0f;
constexpr float kBeltHeight = 96.0f;
constexpr float kBeltTile = 128.0f;

// A full-width band between two heights measured from the top of the screen.
RectTransform* Band(const char* name, Transform* parent, float top, float bottom) {
    return UiBuildUtil::Stretch(name, parent, {0.0f, 1.0f - bottom / H}, {1.0f, 1.0f - top / H});
}

// A rect of `size` centred on (x, y) measured from the top-left corner of `parent` (which spans `parentTop`
// down from the screen's top).
RectTransform* At(const char* name, Transform* parent, float x, float y, Vector2 size, float parentTop = 0.0f) {
    return UiBuildUtil::Box(name, parent, {0.0f, 1.0f}, {0.5f, 0.5f}, {x, -(y - parentTop)}, size);
}

RectTransform* Locator(std::vector<Engine::Ref<RectTransform>>& locators, LocatorKind kind, RectTransform* rect) {
    locators[static_cast<size_t>(kind)] = rect;
    return rect;
}

// A layer filling the battle field, for objects created at run time.
RectTransform* FieldLayer(const char* name, Transform* field) {
    return UiBuildUtil::Stretch(name, field, {0.0f, 0.0f}, {1.0f, 1.0f});
}

ButtonViewStyle MenuButtonStyle(const char* icon, Color color) {
    ButtonViewStyle style;
    style.color = color;
    style.iconKey = icon;
    return style;
}

ButtonView* MenuButton(const char* name, Transform* parent, float x, float y, const char* icon, Color color) {
    return ButtonViewBuilder::Build(At(name, parent, x, y, {130.0f, 130.0f}), MenuButtonStyle(icon, color));
}

RectTransform* BuildHud(Transform* canvas) {
    RectTransform* hud = Band("HudBar", canvas, 0.0f, kHudBottom);
    UiBuildUtil::AddImage(hud, "", kPanel);
    UiBuildUtil::AddImage(At("MoneyBoxSlot", hud, 180.0f, 64.0f, {320.0f, 96.0f}), "Sprite/UI/CoinBox");
    UiBuildUtil::AddImage(At("CardTokenBoxSlot", hud, 760.0f, 64.0f, {320.0f, 96.0f}), "Sprite/UI/TokenBox");
    // The wave gauge (a battle menu's view) between the two boxes.
    return At("WaveProgressSlot", hud, 470.0f, 64.0f, {240.0f, 48.0f});
}

BattleTitleView* BuildTitle(Transform* canvas) {
    RectTransform* rect = At("BattleTitle", canvas, W / 2.0f, 136.0f, {360.0f, 56.0f});
    auto* view = rect->GetGameObject()->AddComponent<BattleTitleView>();
    view->SetNameText(UiBuildUtil::AddLabel(rect, "", 40.0f, true, kText));
    return view;
}

// Field x of the enemies' start line (the enemy root's origin at rest) and of the line where walkers stop.
constexpr float kEnemyStartX = 760.0f;
constexpr float kEnemyEndX = 430.0f;

BattleBgView* BuildField(Transform* canvas, std::vector<Engine::Ref<RectTransform>>& locators) {
    RectTransform* field = Band("BattleField", canvas, kHudBottom, kFieldBottom);
    // The side tiles of the background reach beyond the field: keep them off the other bands.
    field->GetGameObject()->AddComponent<Engine::RectMask2D>();
    RectTransform* bgRect = UiBuildUtil::Stretch("BattleBg", field, {0.0f, 0.0f}, {1.0f, 1.0f});
    Engine::Image* bgImage = UiBuildUtil::AddImage(bgRect, "");
    auto* bg = bgRect->GetGameObject()->AddComponent<BattleBgView>();
    bg->SetBgImage(bgImage);

    const float fieldHeight = kFieldBottom - kHudBottom;
    const auto fieldY = [](float screenY) { return screenY - kHudBottom; };
    // Enemies live under their root, which the walk slides from the right into place with the background. At
    // rest the root's origin is the enemies' start line, right of the field's middle; walkers stop at the end
    // line, just ahead of the player. Both lines share the root's frame, which the walkers' steps are measured in.
    RectTransform* enemyArea = UiBuildUtil::Box("EnemyArea", field, {0.5f, 0.5f}, {0.5f, 0.5f},
                                                {kEnemyStartX - W / 2.0f, 0.0f}, {W, fieldHeight});
    RectTransform* enemyRoot =
        Locator(locators, LocatorKind::EnemyRoot,
                UiBuildUtil::Box("EnemyRoot", enemyArea, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {W, fieldHeight}));
    bg->SetLinkObject(enemyRoot);
    const float areaLeft = kEnemyStartX - W / 2.0f;
    Locator(locators, LocatorKind::EnemyStart, At("EnemyStart", enemyArea, W / 2.0f, fieldY(960.0f), {0, 0}));
    Locator(locators, LocatorKind::EnemyEnd, At("EnemyEnd", enemyArea, kEnemyEndX - areaLeft, fieldY(960.0f), {0, 0}));
    Locator(locators, LocatorKind::EnemySkyTop, At("EnemySkyTop", field, 800.0f, fieldY(320.0f), {0, 0}));
    Locator(locators, LocatorKind::EnemySkyBottom, At("EnemySkyBottom", field, 800.0f, fieldY(560.0f), {0, 0}));
    Locator(locators, LocatorKind::EnemyGroundTop, At("EnemyGroundTop", field, 800.0f, fieldY(760.0f), {0, 0}));
    Locator(locators, LocatorKind::EnemyGroundBottom, At("EnemyGroundBottom", field, 800.0f, fieldY(960.0f), {0, 0}));
    // The player stands on the ground: the anchor is at its feet.
    Locator(locators, LocatorKind::Player, At("Player", field, 230.0f, fieldY(930.0f), {0, 0}));
    Locator(locators, LocatorKind::PlayerAttack, FieldLayer("PlayerAttack", field));
    Locator(locators, LocatorKind::EnemyAttack, FieldLayer("EnemyAttack", field));
    Locator(locators, LocatorKind::Effect, FieldLayer("Effect", field));
    Locator(locators, LocatorKind::DamageText, FieldLayer("DamageText", field));
    return bg;
}

BeltConveyorView* BuildBelt(Transform* lane) {
    const float laneTop = kControlsBottom;
    const float width = kBeltRight - kBeltLeft;
    RectTransform* belt =
        At("BeltConveyor", lane, (kBeltLeft + kBeltRight) / 2.0f, kBeltY, {width, kBeltHeight}, laneTop);
    UiBuildUtil::AddImage(belt, "", kNight);
    belt->GetGameObject()->AddComponent<Engine::RectMask2D>();
    // The strip reaches one tile beyond each end, so that its jump back by one tile never shows a gap.
    const int tiles = static_cast<int>(width / kBeltTile) + 3;
    RectTransform* strip =
        UiBuildUtil::Box("Arrows", belt, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {tiles * kBeltTile, kBeltHeight});
    auto* row = strip->GetGameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
    row->SetSpacing(0.0f);
    row->SetChildControlWidth(false);
    row->SetChildControlHeight(false);
    row->SetChildForceExpandWidth(false);
    row->SetChildForceExpandHeight(false);
    for (int i = 0; i < tiles; ++i) {
        RectTransform* tile =
            UiBuildUtil::Box("Belt", strip, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {kBeltTile, kBeltHeight});
        UiBuildUtil::AddImage(tile, "Sprite/UI/Belt");
    }
    auto* scroll = strip->GetGameObject()->AddComponent<UIObjectScroll>();
    scroll->SetLayoutGroup(row);

    std::vector<Engine::Ref<RectTransform>> gears;
    for (const float x : {kBeltLeft, kBeltRight}) {
        RectTransform* gear = At("Gear", lane, x, kBeltY, {112.0f, 112.0f}, laneTop);
        UiBuildUtil::AddImage(gear, "Sprite/UI/Gear");
        gears.emplace_back(gear);
    }
    auto* view = belt->GetGameObject()->AddComponent<BeltConveyorView>();
    view->SetArrowScroll(scroll);
    view->SetGearTransforms(std::move(gears));
    view->SetDefaultGearAngleSpeed(90.0f);
    return view;
}

Engine::Button* BuildLane(Transform* canvas, std::vector<Engine::Ref<RectTransform>>& locators, BeltConveyorView*& belt,
                          Engine::Text*& waveClear) {
    RectTransform* lane = Band("CardLane", canvas, kControlsBottom, kLaneBottom);
    UiBuildUtil::AddImage(lane, "", kNight);
    UiBuildUtil::AddSlicedImage(UiBuildUtil::Stretch("LanePanel", lane, {0, 0}, {1, 1}, {12, 12}, {-12, -12}),
                                "Sprite/UI/Panel", kPanel);
    const float top = kControlsBottom;
    belt = BuildBelt(lane);

    // The deck pile at the right; a tap on it opens the deck list.
    RectTransform* deck = At("DeckPile", lane, 980.0f, kBeltY, {150.0f, 200.0f}, top);
    Engine::Image* deckImage = UiBuildUtil::AddImage(deck, "Sprite/UI/CardBack");
    deckImage->SetRaycastTarget(true);
    auto* deckButton = deck->GetGameObject()->AddComponent<Engine::Button>();
    // Says what the pile is; a tap on the label opens the list too.
    RectTransform* deckLabel = At("DeckLabel", deck, 75.0f, 232.0f, {150.0f, 56.0f}, 0.0f);
    UiBuildUtil::AddLabel(deckLabel, "Deck", 36.0f, true, kText);
    deckImage->SetRaycastPadding({.left = 0.0f, .bottom = 64.0f, .right = 0.0f, .top = 0.0f});
    Locator(locators, LocatorKind::CardDeck, At("CardDeck", lane, 980.0f, kBeltY, {0, 0}, top));
    Locator(locators, LocatorKind::CardLaneStart, At("CardLaneStart", lane, kBeltRight, kBeltY - 130.0f, {0, 0}, top));
    Locator(locators, LocatorKind::CardLaneEnd, At("CardLaneEnd", lane, kBeltLeft, kBeltY - 130.0f, {0, 0}, top));
    // Where a card fires: above the belt's left end, marked by a gold ring.
    RectTransform* activate = At("CardActivate", lane, kBeltLeft, kBeltY - 130.0f, {0, 0}, top);
    Locator(locators, LocatorKind::CardActivate, activate);
    // Inside the lane panel's corner, under the belt's left gear.
    RectTransform* graveyard = At("CardGraveyard", lane, 110.0f, 1630.0f, {0, 0}, top);
    Locator(locators, LocatorKind::CardGraveyard, graveyard);
    UiBuildUtil::AddSlicedImage(At("GraveyardMark", lane, 90.0f, 1690.0f, {130.0f, 120.0f}, top), "Sprite/UI/Panel",
                                kPanelLight);
    Locator(locators, LocatorKind::NewCard, At("NewCard", lane, W / 2.0f, top, {0, 0}, top));
    // The clear count and the next rare card, along the lane's foot right of the graveyard.
    RectTransform* info = At("WaveClearCount", lane, 610.0f, 1690.0f, {840.0f, 100.0f}, top);
    waveClear = UiBuildUtil::AddLabel(info, "", 36.0f, false, kMuted);
    waveClear->SetAlignment(Engine::TextAnchor::MiddleLeft);
    // The battle cards live under the deck anchor wherever they fly: it comes last, so they are drawn over the
    // rest of the lane (the graveyard mark among it).
    if (RectTransform* deckAnchor = locators[static_cast<size_t>(LocatorKind::CardDeck)].Get())
        deckAnchor->SetAsLastSibling();
    return deckButton;
}

}  // namespace

Engine::GameObject* MainCanvasAssets::BuildMainCanvas() {
    Engine::GameObject* root = Engine::GameObject::CreateTemplate("MainCanvasRoot");
    auto* camera = Engine::GameObject::Create("BattleCamera", root->GetTransform())->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(kCameraOrthographicSize);
    camera->GetTransform()->SetLocalPosition({0.0f, 0.0f, -10.0f});

    Engine::GameObject* canvasObject = Engine::GameObject::CreateUI("MainCanvas", root->GetTransform());
    auto* canvas = canvasObject->AddComponent<Engine::Canvas>();
    canvas->SetMode(Engine::Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(camera);
    canvas->SetPlaneDistance(10.0f);
    auto* scaler = canvasObject->AddComponent<Engine::CanvasScaler>();
    scaler->SetMode(Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({W, H});
    Transform* top = canvasObject->GetTransform();
    UiBuildUtil::AddImage(UiBuildUtil::Stretch("Night", top, {0, 0}, {1, 1}), "", kNight);
    // Everything interactive stays inside the safe area; the night fills behind the cut-outs.
    RectTransform* safe = UiBuildUtil::Stretch("SafeArea", top, {0, 0}, {1, 1});
    safe->GetGameObject()->AddComponent<CanvasSafeAreaAdjuster>();
    Transform* c = safe;

    std::vector<Engine::Ref<RectTransform>> locators(static_cast<size_t>(LocatorKind::__Count__));
    BattleBgView* bg = BuildField(c, locators);
    RectTransform* waveProgressSlot = BuildHud(c);
    BattleTitleView* title = BuildTitle(c);

    RectTransform* controls = Band("ControlsRow", c, kFieldBottom, kControlsBottom);
    UiBuildUtil::AddImage(controls, "", kPanelLight);
    BeltConveyorView* belt = nullptr;
    Engine::Text* waveClear = nullptr;
    Engine::Button* deckButton = BuildLane(c, locators, belt, waveClear);

    // The battle speed toggle (a battle menu's view) at the left of the controls row's right half, the ad
    // countdown in its own root beside it.
    RectTransform* info = At("Info", c, 830.0f, 1120.0f, {460.0f, 130.0f});
    RectTransform* battleSpeedSlot = At("BattleSpeedSlot", info, 90.0f, 65.0f, {170.0f, 124.0f});
    RectTransform* timeRoot = At("TimeRoot", info, 320.0f, 65.0f, {260.0f, 60.0f});
    Engine::Text* interstitial = UiBuildUtil::AddLabel(timeRoot, "", 36.0f, false, kText);

    // The menu buttons' group spans the screen: three buttons in the controls row, settings in the top corner.
    RectTransform* menus = UiBuildUtil::Stretch("MenuButtons", c, {0, 0}, {1, 1});
    const float rowY = (kFieldBottom + kControlsBottom) / 2.0f;
    ButtonView* levelUp = MenuButton("LevelUpMenuButton", menus, 90.0f, rowY, "Sprite/UI/IconLevelUp", kPanel);
    ButtonView* cardBook = MenuButton("CardBookButton", menus, 240.0f, rowY, "Sprite/UI/IconCardBook", kPanel);
    // The boss challenge puts its own view, key badge and scope on this button.
    ButtonView* boss = MenuButton("BossChallengeButton", menus, 390.0f, rowY, "Sprite/UI/IconBossChallenge", kPanel);
    RectTransform* configRect = At("ConfigButton", menus, 1010.0f, 70.0f, {110.0f, 110.0f});
    ButtonViewStyle configStyle;
    configStyle.color = kPanelLight;
    configStyle.iconKey = "Sprite/UI/SettingsCog";
    ButtonView* config = ButtonViewBuilder::Build(configRect, configStyle);

    // Over the safe area too: a popup's dim covers the whole screen.
    RectTransform* popups = UiBuildUtil::Stretch("PopupLayer", top, {0, 0}, {1, 1});
    auto* popupCanvas = popups->GetGameObject()->AddComponent<Engine::Canvas>();
    popupCanvas->SetOverrideSorting(true);
    popupCanvas->SetSortingOrder(kPopupSortingOrder);

    auto* mainCanvas = canvasObject->AddComponent<MainCanvas>();
    mainCanvas->SetLocators(std::move(locators));
    mainCanvas->SetPopupLayer(popups);
    mainCanvas->SetBattleTitleView(title);
    mainCanvas->SetBeltConveyor(belt);
    mainCanvas->SetDeckButton(deckButton);
    mainCanvas->SetTimeRoot(timeRoot->GetGameObject());
    mainCanvas->SetTexts({interstitial, waveClear});
    mainCanvas->SetBattleBgView(bg);
    mainCanvas->SetMenuButtonListObject(menus->GetGameObject());
    mainCanvas->SetMenuButtons(levelUp, cardBook, boss, config);
    mainCanvas->SetBattleSpeedSlot(battleSpeedSlot);
    mainCanvas->SetWaveProgressSlot(waveProgressSlot);
    return root;
}

void MainCanvasAssets::Register(Engine::AssetCatalog& catalog) {
    catalog.AddTemplate(MainCanvasKey, BuildMainCanvas);
}
