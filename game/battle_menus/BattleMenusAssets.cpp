/*
 * Builds the battle menus' UI trees in code and gives each view the pieces it drives.
 * PlaceInMainCanvas fills the slots that the canvas offers with the wave gauge and the speed
 * button, while Register gives the asset catalog factories for the two popups. The gauge and the
 * popups also get a lifetime scope, which receives its view through a field. The sizes of the
 * gauge are in its own layout units, and one scale fits them to the slot.
 */
#include "game/battle_menus/BattleMenusAssets.h"

#include <string>
#include <utility>
#include <vector>

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "game/battle_menus/BattleProgressLifetimeScope.h"
#include "game/battle_menus/BattleProgressView.h"
#include "game/battle_menus/BattleSpeedPopupLifetimeScope.h"
#include "game/battle_menus/BattleSpeedPopupView.h"
#include "game/battle_menus/BattleSpeedView.h"
#include "game/battle_menus/GameOverLifetimeScope.h"
#include "game/battle_menus/GameOverView.h"
#include "game/battle_shared/BattleUiColors.h"
#include "game/battle_shared/IMainCanvasHud.h"
#include "game/services/ButtonViewBuilder.h"
#include "game/services/PopupPanelBuilder.h"
#include "game/services/RewardedOfferPopupBuilder.h"
#include "game/services/UiBuildUtil.h"

namespace {

using Engine::Color;
using Engine::RectTransform;
using Engine::Transform;

using namespace BattleUiColors;

// Each wave's mark sits just left of the mask's stop for it, so a reached mark shows whole.
constexpr float kMarkPositions[] = {40.0f, 334.0f, 646.0f};
// On the screen, whatever the gauge's scale.
constexpr float kMarkScreenSize = 50.0f;
// Divided by the gauge's scale like the mark size, so it too is a size on the screen.
constexpr float kMarkTextSize = 38.0f;

}  // namespace

BattleSpeedView* BattleMenusAssets::BuildBattleSpeedView(RectTransform* slot) {
    RectTransform* rect = UiBuildUtil::Stretch("BattleSpeedButton", slot, {0, 0}, {1, 1});
    auto* group = rect->GetGameObject()->AddComponent<Engine::CanvasGroup>();
    Engine::Image* face = UiBuildUtil::AddSlicedImage(rect, ButtonViewBuilder::kButtonSpriteKey, kPanel);
    // The face is what catches the touches for the button on the same object.
    face->SetRaycastTarget(true);
    auto* button = rect->GetGameObject()->AddComponent<Engine::Button>();
    face->SetMinimumRaycastSize(ButtonViewBuilder::kMinTouchSize);
    // Left empty here; the view receives this label and the text comes through it. The anchors
    // give the number the upper part of the button and the fixed caption the lower.
    Engine::Text* caption =
        UiBuildUtil::AddLabel(UiBuildUtil::Stretch("Speed", rect, {0, 0.4f}, {1, 0.97f}), "", 48.0f, true, kText);
    UiBuildUtil::AddLabel(UiBuildUtil::Stretch("Caption", rect, {0, 0.06f}, {1, 0.42f}), "SPEED", 36.0f, true, kMuted);
    // The speed-up offer's badge; hidden until something offers it.
    RectTransform* badge =
        UiBuildUtil::Box("SpeedUp", rect, {1.0f, 1.0f}, {0.5f, 0.5f}, {-8.0f, -8.0f}, {44.0f, 44.0f});
    UiBuildUtil::AddSlicedImage(badge, ButtonViewBuilder::kButtonSpriteKey, kGold);
    badge->GetGameObject()->SetActive(false);

    auto* view = rect->GetGameObject()->AddComponent<BattleSpeedView>();
    view->SetButton(button);
    view->SetSpeedText(caption);
    view->SetCanvasGroup(group);
    view->SetSpeedUpRoot(badge->GetGameObject());
    return view;
}

BattleProgressLifetimeScope* BattleMenusAssets::BuildBattleProgress(RectTransform* slot) {
    // Laid out left to right from the gauge's own origin: the mask's positions are measured from its left end.
    RectTransform* root =
        UiBuildUtil::Box("BattleProgress", slot, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {kGaugeWidth, kGaugeHeight});
    // One factor for both axes keeps the proportions: a slot 360 wide gives 0.5, and the gauge is
    // drawn 360 by 60. The slot's height plays no part.
    const float scale = slot->SizeDelta().x / kGaugeWidth;
    root->SetLocalScale({scale, scale, 1.0f});

    UiBuildUtil::AddSlicedImage(UiBuildUtil::Stretch("Track", root, {0, 0.2f}, {1, 0.8f}, {-8, -8}, {8, 8}),
                                "Sprite/UI/GaugeBar");
    RectTransform* clip =
        UiBuildUtil::Box("Clip", root, {0.0f, 0.5f}, {0.0f, 0.5f}, {0, 0}, {kGaugeWidth, kGaugeHeight * 0.6f});
    // The cover below is as wide as the gauge and slides to the right, so it would stick out at
    // the end: moved to 300, it reaches 1020 on a gauge of 720. The clip cuts that off.
    clip->GetGameObject()->AddComponent<Engine::RectMask2D>();
    // The fill has its full width from the start; progress shows by uncovering it, not by resizing
    // it.
    UiBuildUtil::AddSlicedImage(UiBuildUtil::Stretch("Fill", clip, {0, 0}, {1, 1}), "Sprite/UI/GaugeFill", kGold);
    // The mask covers the waves still to come; its left end stands at the current wave.
    RectTransform* mask =
        UiBuildUtil::Box("GaugeMask", clip, {0.0f, 0.5f}, {0.0f, 0.5f}, {0, 0}, {kGaugeWidth, kGaugeHeight * 0.6f});
    // Built after the fill so that it lies on top, and translucent so that the waves to come look
    // dimmed instead of missing.
    UiBuildUtil::AddImage(mask, "", Color::FromHex(0x10142A, 0.78f));
    // A child of the cover, so the gold edge travels with it and marks the current position.
    UiBuildUtil::AddImage(
        UiBuildUtil::Box("Edge", mask, {0.0f, 0.5f}, {0.0f, 0.5f}, {0, 0}, {10.0f, kGaugeHeight * 0.6f}), "", kGold);
    // The waves' numbered marks ride over the bar at the size a phone reads, however small the gauge is drawn.
    const float markSize = kMarkScreenSize / scale;
    int wave = 1;
    // The marks hang on the root, not in the clip, so they may stand taller than the bar. Their
    // positions shrink with the gauge but their size does not: at a scale of 0.5 a mark is 100
    // units wide here and 50 on the screen.
    for (const float x : kMarkPositions) {
        RectTransform* mark =
            UiBuildUtil::Box("WaveMark", root, {0.0f, 0.5f}, {0.5f, 0.5f}, {x, 0.0f}, {markSize, markSize});
        UiBuildUtil::AddSlicedImage(mark, "Sprite/UI/GaugeFill", kText);
        UiBuildUtil::AddLabel(UiBuildUtil::Stretch("No", mark, {0, 0}, {1, 1}), std::to_string(wave++),
                              kMarkTextSize / scale, true, kNight);
    }

    auto* view = root->GetGameObject()->AddComponent<BattleProgressView>();
    view->SetGaugeMaskTransform(mask);
    auto* scope = root->GetGameObject()->AddComponent<BattleProgressLifetimeScope>();
    // The scope registers this view in Configure, so the field has to be set before the scope is
    // configured.
    scope->_battleProgressView = view;
    return scope;
}

// The two slots are independent: a canvas without the speed slot still gets its gauge, and null
// then says nothing about the gauge. The gauge's scope is not handed back.
BattleSpeedView* BattleMenusAssets::PlaceInMainCanvas(IMainCanvasHud& canvas) {
    if (RectTransform* slot = canvas.WaveProgressSlot()) BuildBattleProgress(slot);
    RectTransform* slot = canvas.BattleSpeedSlot();
    return slot ? BuildBattleSpeedView(slot) : nullptr;
}

BattleSpeedPopupLifetimeScope* BattleMenusAssets::BuildBattleSpeedPopup(Transform* parent) {
    // Filled in by the callback that builds the popup's body. The callback captures this local by
    // reference, so it must not be kept beyond this function.
    Engine::Text* speed = nullptr;
    const RewardedOfferPopup offer =
        RewardedOfferPopupBuilder::Build("BattleSpeedPopup", parent, [&speed](Transform* body) {
            speed = RewardedOfferPopupBuilder::BodyLabel("Speed", body, 40.0f, 200.0f, 150.0f, true, kGold);
        });
    // The speed label is added to the offer's own texts, at the end, so the view receives them all
    // in one list. Code that picks a text by its position depends on this order.
    std::vector<Engine::Ref<Engine::Text>> texts = offer.Texts();
    texts.emplace_back(speed);
    auto* view = RewardedOfferPopupBuilder::AddView<BattleSpeedPopupView>(offer, std::move(texts));
    auto* scope = offer.holder->GetGameObject()->AddComponent<BattleSpeedPopupLifetimeScope>();
    scope->_battleSpeedPopupView = view;
    return scope;
}

// The view sits on the banner's root and the scope on the holder around it, so the object returned
// through the scope is the whole popup.
GameOverLifetimeScope* BattleMenusAssets::BuildGameOver(Transform* parent) {
    RectTransform* holder = PopupPanelBuilder::BuildHolder("GameOver", parent);
    PopupPanel banner = PopupPanelBuilder::BuildBanner("Banner", holder, 300.0f);
    banner.title->SetColor(kDanger);
    banner.title->SetOutline(kNight, 4.0f);

    auto* view = banner.root->AddComponent<GameOverView>();
    view->SetTexts({banner.title});
    auto* scope = holder->GetGameObject()->AddComponent<GameOverLifetimeScope>();
    scope->_gameOverView = view;
    return scope;
}

// The factories pass no parent, so a template is built outside any canvas. Each returns the object
// that carries the scope, which is the popup's root.
void BattleMenusAssets::Register(Engine::AssetCatalog& catalog) {
    catalog.AddTemplate(BattleSpeedPopupKey, [] { return BuildBattleSpeedPopup(nullptr)->GetGameObject(); });
    catalog.AddTemplate(GameOverKey, [] { return BuildGameOver(nullptr)->GetGameObject(); });
}
