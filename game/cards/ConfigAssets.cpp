/*
 * Builds the object tree of the settings popup in code and hands it to the asset catalog as a
 * template. BuildConfig stacks a label and a slider for music, the same pair for effects, and a
 * close button inside a popup panel. The finished parts are then wired into a ConfigView on the
 * popup's root, and that view into a ConfigLifetimeScope on the holder. The labels start empty and
 * the button caption blank, since ConfigView::Start writes the localized words.
 */
#include "game/cards/ConfigAssets.h"

#include "engine/assets/AssetCatalog.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/battle_shared/BattleUiColors.h"
#include "game/cards/ConfigLifetimeScope.h"
#include "game/cards/ConfigView.h"
#include "game/services/ButtonViewBuilder.h"
#include "game/services/PopupPanelBuilder.h"
#include "game/services/UiBuildUtil.h"

namespace {

using Engine::Color;
using Engine::RectTransform;
using Engine::Transform;

using namespace BattleUiColors;
constexpr Engine::Vector2 kTrackSize{640.0f, 48.0f};
// How far a touch past either end of the track still reaches it: the knob's half width and a finger's margin.
constexpr float kEndReach = 60.0f;

// Hangs from the top centre of the body, so `y` is the distance down to the label's upper edge.
Engine::Text* RowLabel(const char* name, Transform* body, float y) {
    RectTransform* rect = UiBuildUtil::Box(name, body, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -y}, {kTrackSize.x, 70.0f});
    Engine::Text* label = UiBuildUtil::AddLabel(rect, "", 40.0f, true, kText);
    label->SetAlignment(Engine::TextAnchor::MiddleLeft);
    return label;
}

// A track lit in gold up to the volume: the gauge image covers the rest from the right. The four steps are
// marked under the track; a finger picks the step nearest to it. The track takes a finger-sized touch that
// reaches past both ends, so the knob is caught whole at 0 and at full volume.
Engine::Slider* VolumeSlider(const char* name, Transform* body, float y, Engine::Image*& gauge) {
    // The pivot is the middle here, unlike in RowLabel, so `y` is the distance down to the track's
    // centre line.
    RectTransform* rect = UiBuildUtil::Box(name, body, {0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, -y}, kTrackSize);
    Engine::Image* hit = UiBuildUtil::AddSlicedImage(rect, "Sprite/UI/GaugeBar");
    hit->SetRaycastTarget(true);
    // Half of what the track's 48 units lack to the minimum touch height, added above and below,
    // so the touch area grows while the drawn bar stays thin.
    const float reach = (ButtonViewBuilder::kMinTouchSize.y - kTrackSize.y) / 2.0f;
    hit->SetRaycastPadding({.left = kEndReach, .bottom = reach, .right = kEndReach, .top = reach});
    RectTransform* inner = UiBuildUtil::Stretch("Fill", rect, {0, 0}, {1, 1}, {8, 8}, {-8, -8});
    UiBuildUtil::AddSlicedImage(inner, "Sprite/UI/GaugeFill", kGold);
    // The gauge is a child of the gold fill and so drawn over it. ConfigView sets its fill amount
    // to 1 minus the volume: at 0.33 it hides the right 0.67 and leaves the left third gold.
    gauge = UiBuildUtil::AddImage(UiBuildUtil::Stretch("Gauge", inner, {0, 0}, {1, 1}), "", kNight);
    gauge->SetType(Engine::Image::Type::Filled);
    gauge->SetFillMethod(Engine::Image::FillMethod::Horizontal);
    gauge->SetFillOrigin(Engine::Image::Right);
    for (const float step : {0.0f, 0.33f, 0.67f, 1.0f})
        UiBuildUtil::AddImage(UiBuildUtil::Box("Step", rect, {step, 0.0f}, {0.5f, 1.0f}, {0, -10.0f}, {6.0f, 18.0f}),
                              "", kPanelLight);
    // Created after the fill and the step marks, so the knob is drawn on top of them.
    RectTransform* handle = UiBuildUtil::Box("Handle", rect, {0, 0}, {0.5f, 0.5f}, {0, 0}, {56.0f, 72.0f});
    UiBuildUtil::AddSlicedImage(handle, ButtonViewBuilder::kButtonSpriteKey, kText);
    auto* slider = rect->GetGameObject()->AddComponent<Engine::Slider>();
    slider->SetHandleRect(handle);
    // The same four values as the marks above and the results of ConfigView::VolumeStep; change
    // them together, or the thumb will rest beside its mark.
    slider->SetPointerSteps({0.0f, 0.33f, 0.67f, 1.0f});
    return slider;
}

}  // namespace

ConfigLifetimeScope* ConfigAssets::BuildConfig(Transform* parent) {
    Engine::GameObject* holder =
        parent ? Engine::GameObject::CreateUI("Config", parent) : Engine::GameObject::CreateTemplate("Config", true);
    RectTransform* holderRect = holder->GetRectTransform();
    holderRect->SetAnchorMin({0, 0});
    holderRect->SetAnchorMax({1, 1});
    holderRect->SetOffsetMin({0, 0});
    holderRect->SetOffsetMax({0, 0});
    PopupPanel popup = PopupPanelBuilder::Build("Popup", holderRect, 760.0f);
    Transform* body = popup.body;
    // Rows measured from the body's top: the label spans 50 to 120 and its track, centred on 165,
    // spans 141 to 189. The second pair repeats this 190 units lower.
    Engine::Text* bgmLabel = RowLabel("BgmLabel", body, 50.0f);
    Engine::Image* bgmGauge = nullptr;
    Engine::Slider* bgm = VolumeSlider("BgmVolume", body, 165.0f, bgmGauge);
    Engine::Text* seLabel = RowLabel("SeLabel", body, 240.0f);
    Engine::Image* seGauge = nullptr;
    Engine::Slider* se = VolumeSlider("SeVolume", body, 355.0f, seGauge);
    RectTransform* closeRect = UiBuildUtil::Box("CloseButton", body, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 50.0f},
                                                PopupPanelBuilder::kButtonSize);
    ButtonViewStyle style;
    style.color = kPanelLight;
    style.caption = " ";
    ButtonView* close = ButtonViewBuilder::Build(closeRect, style);
    ButtonViewBuilder::AnswerBackKey(close);

    auto* view = popup.root->AddComponent<ConfigView>();
    view->SetSliders(bgm, se);
    view->SetGaugeImages(bgmGauge, seGauge);
    view->SetCloseButton(close);
    // The order is that of ConfigTextKind: title 0, music 1, effects 2.
    view->SetTexts({popup.title, bgmLabel, seLabel});
    auto* scope = holder->AddComponent<ConfigLifetimeScope>();
    scope->_configView = view;
    return scope;
}

void ConfigAssets::Register(Engine::AssetCatalog& catalog) {
    catalog.AddTemplate(ConfigKey, [] { return BuildConfig(nullptr)->GetGameObject(); });
}
