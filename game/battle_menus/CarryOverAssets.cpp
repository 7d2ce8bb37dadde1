/*
 * Builds the carry-over window's object tree in code and connects it to its view and lifetime
 * scope. Build makes a full-size holder, puts the popup in it, fills the popup's body from the
 * tool row down to the buttons, and last hands the finished widgets to the view and the scope.
 * Register gives the asset catalogue a function that makes the same tree as a parentless template.
 */
#include "game/battle_menus/CarryOverAssets.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/battle_menus/CarryOverLifetimeScope.h"
#include "game/battle_menus/CarryOverView.h"
#include "game/battle_shared/BattleUiColors.h"
#include "game/cards/CardListAssets.h"
#include "game/cards/SortButtonView.h"
#include "game/cards/ToggleView.h"
#include "game/services/ButtonViewBuilder.h"
#include "game/services/PopupPanelBuilder.h"
#include "game/services/UiBuildUtil.h"

namespace {

using Engine::Color;
using Engine::RectTransform;
using Engine::Transform;

using namespace BattleUiColors;

// Distance down from the body's top edge; the keep icon and count negate it because their y grows
// upwards.
constexpr float kToolRowY = 70.0f;
constexpr float kWellTop = 140.0f;
// Leaves room under the well for the sell hint, which is centred at 222 and 56 high, so it reaches
// from 194 to 250, just short of 260.
constexpr float kWellBottom = 260.0f;
constexpr float kWellInset = 30.0f;
constexpr float kViewportInset = 10.0f;

// Without a parent the holder is made as a template. Either way, anchors from 0 to 1 with zero
// offsets make it fill whatever it is placed under.
RectTransform* Holder(Transform* parent) {
    Engine::GameObject* go = parent ? Engine::GameObject::CreateUI("CarryOver", parent)
                                    : Engine::GameObject::CreateTemplate("CarryOver", true);
    RectTransform* rect = go->GetRectTransform();
    rect->SetAnchorMin({0, 0});
    rect->SetAnchorMax({1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
    return rect;
}

// Here x is counted from the middle of the body's bottom edge. The two buttons use -210 and 210,
// which puts their centres 420 apart; a wider button size needs these moved too.
ButtonView* BottomButton(const char* name, Transform* body, float x, Color color, const char* caption,
                         bool adMark = false) {
    RectTransform* rect =
        UiBuildUtil::Box(name, body, {0.5f, 0.0f}, {0.5f, 0.0f}, {x, 50.0f}, PopupPanelBuilder::kButtonSize);
    ButtonViewStyle style;
    style.color = color;
    style.caption = caption;
    style.adMark = adMark;
    return ButtonViewBuilder::Build(rect, style);
}

// The deck's cards scroll in a well between the tool row and the buttons, four to a row.
RectTransform* CardGrid(Transform* body) {
    // Room between the rows for a card's keep mark above it and its selling price below it.
    return CardListAssets::BuildCardGrid(body, {.offsetMin = {kWellInset, kWellBottom},
                                                .offsetMax = {-kWellInset, -kWellTop},
                                                .wellColor = kNight,
                                                .viewportInset = kViewportInset,
                                                .spacing = {8.0f, 80.0f},
                                                .padding = {0, 0, 30, 50}})
        .content;
}

}  // namespace

CarryOverLifetimeScope* CarryOverAssets::Build(Transform* parent) {
    RectTransform* holder = Holder(parent);
    PopupPanel popup = PopupPanelBuilder::Build("Popup", holder, kPanelHeight);
    Transform* body = popup.body;

    SortButtonView* sortButton = CardListAssets::BuildSortButton(body, 90.0f, kToolRowY);
    ToggleView* toggle = CardListAssets::BuildToggle(body, PopupPanelBuilder::kPanelWidth - 110.0f, kToolRowY);
    // The icon and the count are anchored to the left edge, so half the panel width is added to
    // keep the pair around the middle when that width changes.
    const float centre = PopupPanelBuilder::kPanelWidth / 2.0f;
    UiBuildUtil::AddImage(
        UiBuildUtil::Box("KeepIcon", body, {0.0f, 1.0f}, {0.5f, 0.5f}, {centre - 110.0f, -kToolRowY}, {72.0f, 72.0f}),
        KeepIconSprite);
    RectTransform* countRect =
        UiBuildUtil::Box("KeepCount", body, {0.0f, 1.0f}, {0.5f, 0.5f}, {centre + 20.0f, -kToolRowY}, {220.0f, 90.0f});
    // Starts empty; the view receives this label below.
    Engine::Text* keepCount = UiBuildUtil::AddLabel(countRect, "", 56.0f, true, kGold);

    RectTransform* cardRoot = CardGrid(body);
    // What the gold price tags under the cards not kept, once all are picked, stand for.
    UiBuildUtil::AddLabel(UiBuildUtil::Box("SellHint", body, {0.5f, 0.0f}, {0.5f, 0.5f}, {0.0f, 222.0f},
                                           {PopupPanelBuilder::kPanelWidth - 80.0f, 56.0f}),
                          kSellHintText, 36.0f, false, kMuted);

    // One more card to keep, for an ad: the ad mark, the keep icon and "+1".
    ButtonView* keepAd = BottomButton("KeepAdButton", body, -210.0f, kGold, KeepAdCaption, true);
    // The icon hangs on the button's own rect so that it moves with the face, and starts from
    // kAdMarkRoom to stay clear of the ad mark.
    RectTransform* keepAdFace = keepAd->GetButton()->GetRectTransform();
    UiBuildUtil::AddImage(UiBuildUtil::Box("Icon", keepAdFace, {0.0f, 0.5f}, {0.5f, 0.5f},
                                           {ButtonViewBuilder::kAdMarkRoom + 50.0f, 0.0f}, {84.0f, 84.0f}),
                          KeepIconSprite);
    ButtonView* restart = BottomButton("RestartButton", body, 210.0f, kHeal, " ");
    // The button was built with a blank caption; its label is fetched here so that the view can
    // hold it.
    Engine::Text* restartCaption = restart->GetGameObject()->GetComponentInChildren<Engine::Text>(true);

    auto* view = popup.root->AddComponent<CarryOverView>();
    view->SetRestartButton(restart);
    view->SetKeepAdButton(keepAd);
    view->SetCardRoot(cardRoot);
    // Only the position tells these labels apart: title, restart caption, count. Keep the order in
    // step with the view's indexes.
    view->SetTexts({popup.title, restartCaption, keepCount});
    auto* scope = holder->GetGameObject()->AddComponent<CarryOverLifetimeScope>();
    // The scope's Configure registers these three references, so they have to be filled in before
    // it runs.
    scope->_carryOverView = view;
    scope->_sortButtonView = sortButton;
    scope->_toggleView = toggle;
    return scope;
}

void CarryOverAssets::Register(Engine::AssetCatalog& catalog) {
    // The tree is built when the catalogue calls this function, not at registration. The scope
    // sits on the holder, so its game object is the root of the whole template.
    catalog.AddTemplate(CarryOverKey, [] { return Build(nullptr)->GetGameObject(); });
}
