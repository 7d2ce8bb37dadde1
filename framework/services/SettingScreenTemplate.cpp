/*
 * Builds the settings screen in code, as a template whose instances run by themselves. Build
 * creates the canvas, dim layer and popup, lets the helpers above it add the rows, and finally
 * hands the widgets to a SettingController, which gives them their behaviour. Three small
 * components cover the rest: one mirrors widget values in images, one closes the screen and one
 * plays the opening animation. The helpers place rows by hand-computed offsets from the panel's
 * top edge, so moving one row means checking its neighbours.
 */
#include "framework/services/SettingScreenTemplate.h"

#include "engine/assets/AssetSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/services/BaseUISetting.h"
#include "framework/services/BootPresentationAssets.h"
#include "framework/services/FrameworkUi.h"
#include "framework/services/SettingController.h"

namespace BrelFramework::Fw {

namespace {

using P = FrameworkUi::Palette;
constexpr Engine::Vector2 kPanel{960, 1500};
constexpr int kSettingSortingOrder = 200;
// Distance of the knob from the middle of the switch. The track is 150 wide and the knob 62, so at
// 35 the knob's edge is at 35 + 31 = 66 of 75, a margin of 9, the same as above and below it (80 -
// 62 = 18, halved).
constexpr float kKnobTravel = 35.0f;

// What the widgets show of their values: the slider's gold fill and the switch's knob and track colour.
class SettingScreenVisuals : public Engine::Component {
public:
    SettingScreenVisuals() = default;
    SettingScreenVisuals(const SettingScreenVisuals& other) = default;

    // Polls the widgets each frame instead of listening to them, so values set without
    // notification, as SettingController does in Awake, are shown too. It runs in LateUpdate,
    // after the frame's ordinary updates.
    void LateUpdate() override {
        if (const Engine::Slider* s = slider.Get())
            if (Engine::Image* f = fill.Get()) f->SetFillAmount(s->NormalizedValue());
        if (const Engine::Toggle* t = toggle.Get()) {
            if (Engine::RectTransform* k = knob.Get())
                k->SetAnchoredPosition({t->IsOn() ? kKnobTravel : -kKnobTravel, 0});
            if (Engine::Image* tr = track.Get()) tr->SetColor(t->IsOn() ? P::Teal : P::PanelLight);
        }
    }

    // Filled in by VolumeSlider and VibrationSwitch. Each link is tested before use, so a missing
    // part is simply not updated.
    Engine::Ref<Engine::Slider> slider;
    Engine::Ref<Engine::Image> fill;
    Engine::Ref<Engine::Toggle> toggle;
    Engine::Ref<Engine::RectTransform> knob;
    Engine::Ref<Engine::Image> track;
};

// Destroys the screen when its button is clicked.
class CloseOnClick : public Engine::Component {
public:
    CloseOnClick() = default;
    CloseOnClick(const CloseOnClick& other) = default;

    void Awake() override {
        // The target is read once, here, so it has to be set before the object awakes; a later
        // assignment would not reach the listener.
        Engine::Ref<Engine::GameObject> screen = target;
        if (auto* button = GetComponent<Engine::Button>())
            button->OnClick().AddListener([screen] {
                // Once the screen is gone the Ref is empty and a further click does nothing.
                if (Engine::GameObject* go = screen.Get()) Engine::Object::Destroy(go);
            });
    }

    Engine::Ref<Engine::GameObject> target;
};

// The pop-in plays whenever an instance wakes.
class PopIn : public Engine::Component {
public:
    PopIn() = default;
    PopIn(const PopIn& other) = default;

    void Start() override {
        if (Engine::GameObject* p = popup.Get()) {
            // Starts at 85 percent and grows to full size; OutBack overshoots a little before it
            // settles at 1. The z scale stays 1 from the start.
            p->GetTransform()->SetLocalScale({0.85f, 0.85f, 1.0f});
            Engine::Tweens::LocalScale(p->GetTransform(), 1.0f, 0.2f).SetEase(Engine::Ease::OutBack);
        }
        if (Engine::Image* d = dim.Get()) {
            // The fade ends at 0.6, the same alpha that Build gives the dim layer; change both
            // together.
            d->SetAlpha(0.0f);
            Engine::Tweens::Fade(d, 0.6f, 0.2f);
        }
    }

    Engine::Ref<Engine::GameObject> popup;
    Engine::Ref<Engine::Image> dim;
};

// Anchored to the panel's top centre, so y is negative and counts downwards. The label shares its
// y with the widget to its right, which is what makes them a row.
Engine::Text* RowLabel(Engine::Transform* panel, const char* name, const char* key, float y) {
    Engine::GameObject* go = FrameworkUi::Node(name, panel, {0.5f, 1.0f}, {-230, y}, {360, 90});
    return FrameworkUi::AddLabel(go, FrameworkUi::Localized(key), FrameworkUi::BodySize, true, P::Text,
                                 Engine::TextAnchor::MiddleLeft);
}

// The slider component sits on the row object, and the track, fill and handle are all closed to
// raycasts. Pointer events therefore reach the row itself, where SettingController also attaches
// its press and release trigger.
Engine::Slider* VolumeSlider(Engine::Transform* panel, float y, SettingScreenVisuals* visuals) {
    constexpr Engine::Vector2 kTrack{480, 28};
    Engine::GameObject* go = FrameworkUi::Node("VolumeSlider", panel, {0.5f, 1.0f}, {190, y}, {520, 90});
    // The whole row catches the pointer, not just the thin track.
    FrameworkUi::AddImage(go, nullptr, Engine::Color::Clear());
    Engine::GameObject* background =
        FrameworkUi::Node("Background", go->GetTransform(), Engine::Vector2::Half(), {}, kTrack);
    FrameworkUi::AddImage(background,
                          FrameworkUi::RoundedRect(kTrack, 14, 14, P::Band, FrameworkUi::OutlineWidth, P::Outline))
        ->SetRaycastTarget(false);
    Engine::GameObject* fill = FrameworkUi::Fill("Fill", background->GetTransform());
    Engine::Image* fillImage = FrameworkUi::AddImage(
        fill, FrameworkUi::RoundedRect(kTrack, 14, 14, P::Gold, FrameworkUi::OutlineWidth, P::Outline));
    // The fill covers the whole track and is cut by its fill amount rather than resized, so its
    // rounded shape is not squeezed. At a normalized value of 0.25 it shows 120 of the 480 units.
    fillImage->SetType(Engine::Image::Type::Filled);
    fillImage->SetFillMethod(Engine::Image::FillMethod::Horizontal);
    fillImage->SetRaycastTarget(false);
    Engine::GameObject* handle =
        FrameworkUi::Node("Handle", background->GetTransform(), Engine::Vector2::Half(), {}, {64, 64});
    FrameworkUi::AddImage(handle, FrameworkUi::Circle(64, P::Text, FrameworkUi::OutlineWidth, P::Outline))
        ->SetRaycastTarget(false);
    auto* slider = go->AddComponent<Engine::Slider>();
    slider->SetHandleRect(handle->GetRectTransform());
    // Hands the parts to the component that sets the fill amount; the slider itself is given only
    // the handle.
    visuals->slider = slider;
    visuals->fill = fillImage;
    return slider;
}

// The track image stays open to raycasts while the knob is closed to them, so a press on the knob
// counts as a press on the switch.
Engine::Toggle* VibrationSwitch(Engine::Transform* panel, float y, SettingScreenVisuals* visuals) {
    constexpr Engine::Vector2 kTrack{150, 80};
    Engine::GameObject* go = FrameworkUi::Node("VibrationSwitch", panel, {0.5f, 1.0f}, {355, y}, kTrack);
    // The shape is drawn in white because its colour comes from the image tint, which
    // SettingScreenVisuals switches between teal and the light panel colour.
    Engine::Image* track = FrameworkUi::AddImage(
        go, FrameworkUi::RoundedRect(kTrack, 40, 40, Engine::Color::White(), FrameworkUi::OutlineWidth, P::Outline),
        P::Teal);
    Engine::GameObject* knob =
        FrameworkUi::Node("Knob", go->GetTransform(), Engine::Vector2::Half(), {kKnobTravel, 0}, {62, 62});
    FrameworkUi::AddImage(knob, FrameworkUi::Circle(62, P::Text, FrameworkUi::OutlineWidth, P::Outline))
        ->SetRaycastTarget(false);
    auto* toggle = go->AddComponent<Engine::Toggle>();
    // Matches the knob position and the teal tint set above. It is only a starting value:
    // SettingController::Awake replaces it with the stored state.
    toggle->SetIsOnWithoutNotify(true);
    visuals->toggle = toggle;
    visuals->knob = knob->GetRectTransform();
    visuals->track = track;
    return toggle;
}

Engine::Button* CloseButton(Engine::Transform* panel, Engine::GameObject* screen) {
    constexpr float kSize = 96;
    // Measured from the panel's top right corner: with its centre 89 in and a radius of 48, the
    // circle stays 41 away from both edges.
    Engine::GameObject* go = FrameworkUi::Node("CloseButton", panel, {1.0f, 1.0f}, {-89, -89}, {kSize, kSize});
    FrameworkUi::AddImage(go, FrameworkUi::Circle(kSize, P::PanelLight, FrameworkUi::OutlineWidth, P::Outline));
    // Two identical bars, turned 45 degrees either way, form the cross. They ignore raycasts so
    // that the circle below receives the click.
    for (float angle : {45.0f, -45.0f}) {
        Engine::GameObject* bar = FrameworkUi::Node("Cross", go->GetTransform(), Engine::Vector2::Half(), {}, {50, 10});
        FrameworkUi::AddImage(bar, FrameworkUi::RoundedRect({50, 10}, 5, 5, P::Text))->SetRaycastTarget(false);
        bar->GetTransform()->SetLocalEulerAngles({0, 0, angle});
    }
    auto* button = go->AddComponent<Engine::Button>();
    go->AddComponent<ButtonPressScale>();
    // CloseOnClick looks for the Button on its own object, so both must be added to this node.
    go->AddComponent<CloseOnClick>()->target = screen;
    return button;
}

Engine::Text* LicenseBox(Engine::Transform* panel) {
    constexpr Engine::Vector2 kBox{840, 660};
    constexpr float kInset = 24.0f;
    // The box hangs from -750: half its height is taken off to get the centre, -750 - 330 = -1080,
    // and the lower edge lands at -1410 in a panel 1500 high.
    Engine::GameObject* box = FrameworkUi::Node("LicenseBox", panel, {0.5f, 1.0f}, {0, -750 - kBox.y * 0.5f}, kBox);
    FrameworkUi::AddImage(box, FrameworkUi::RoundedRect(kBox, FrameworkUi::Radius, FrameworkUi::Radius, P::Band));
    // The text scrolls inside a margin of the box.
    Engine::GameObject* viewport = FrameworkUi::Fill("Viewport", box->GetTransform());
    // The sides get 24 + 12 = 36 and the top and bottom 24, which leaves a viewport of 768 by 612
    // in the 840 by 660 box.
    viewport->GetRectTransform()->SetOffsetMin({kInset + 12, kInset});
    viewport->GetRectTransform()->SetOffsetMax({-kInset - 12, -kInset});
    // An invisible image gives the viewport a surface for the pointer, so a drag can also start
    // between the lines of text.
    FrameworkUi::AddImage(viewport, nullptr, Engine::Color::Clear());
    viewport->AddComponent<Engine::RectMask2D>();
    Engine::GameObject* content = Engine::GameObject::CreateUI("Content", viewport->GetTransform());
    Engine::RectTransform* rt = content->GetRectTransform();
    // Stretched along the viewport's top edge with the pivot at the top, so the text starts at the
    // top and added height extends downwards.
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({0.5f, 1});
    rt->SetOffsetMin({0, -kBox.y});
    rt->SetOffsetMax({0, 0});
    Engine::Text* text =
        FrameworkUi::AddLabel(content, "", FrameworkUi::SmallSize, false, P::MutedText, Engine::TextAnchor::UpperLeft);
    // Licence texts can contain angle brackets, which must appear as written and not be taken for
    // markup.
    text->SetRichText(false);
    text->SetVerticalOverflow(Engine::VerticalWrapMode::Overflow);
    // Makes the content as tall as its text; the scroll range follows from that height, so without
    // it the end of a long licence could not be reached.
    content->AddComponent<Engine::ContentSizeFitter>()->SetVerticalFit(
        Engine::ContentSizeFitter::FitMode::PreferredSize);
    auto* scroll = viewport->AddComponent<Engine::ScrollRect>();
    scroll->SetContent(rt);
    scroll->SetHorizontal(false);
    scroll->SetMovement(Engine::ScrollRect::MovementType::Clamped);
    return text;
}

// Waits for the load to finish, so Build blocks here. A failed load is logged and gives null, for
// which SettingController::Awake shows an empty text.
std::shared_ptr<const TextAsset> LicenseText() {
    Engine::AssetSystem& assets = Engine::AssetSystem::Current();
    Engine::AssetHandle<TextAsset> handle = assets.LoadAssetAsync<TextAsset>(BootPresentationAssets::LicenseTextKey);
    std::shared_ptr<const TextAsset> text;
    try {
        text = handle.WaitForCompletion();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("The licence text cannot be loaded: ") + e.what());
    }
    // Reached on success and failure alike, so the handle is given back either way; the returned
    // pointer holds its own share of the text.
    assets.Release(handle);
    return text;
}

}  // namespace

Engine::GameObject* SettingScreenTemplate::Build() {
    Engine::GameObject* root = Engine::GameObject::CreateTemplate("SettingScreen", true);
    root->AddComponent<Engine::Canvas>()->SetSortingOrder(kSettingSortingOrder);
    root->AddComponent<Engine::CanvasScaler>();
    // The screen opens over any scene: it brings an event system when there is none.
    root->AddComponent<BaseUISetting>();
    Engine::Image* dim =
        FrameworkUi::AddImage(FrameworkUi::Fill("Dim", root->GetTransform()), nullptr, Engine::Color(0, 0, 0, 0.6f));
    const FrameworkUi::PopupParts popup =
        FrameworkUi::Popup("SettingPopup", root->GetTransform(), kPanel, FrameworkUi::Localized("Settings_Title"));
    Engine::Transform* panel = popup.panel->GetTransform();
    auto* visuals = root->AddComponent<SettingScreenVisuals>();
    auto* popIn = root->AddComponent<PopIn>();
    // Only the popup is scaled. The dim layer is its sibling, so it keeps covering the screen
    // while the popup grows.
    popIn->popup = popup.root;
    popIn->dim = dim;

    // The returned button is not needed: closing is handled by CloseOnClick, without the
    // controller.
    CloseButton(panel, root);
    RowLabel(panel, "VolumeLabel", "Settings_Volume", -280);
    Engine::Slider* slider = VolumeSlider(panel, -280, visuals);
    RowLabel(panel, "VibrationLabel", "Settings_Vibration", -420);
    Engine::Toggle* vibration = VibrationSwitch(panel, -420, visuals);
    // The rate and support buttons are 380 wide and centred at -200 and 200, so their inner edges
    // lie at -10 and 10, a gap of 20.
    Engine::Button* rate = FrameworkUi::AddButton("RateButton", panel, {0.5f, 1.0f}, {-200, -585}, {380, 130},
                                                  FrameworkUi::Localized("Settings_Rate"), P::Gold, P::Night);
    Engine::Button* support =
        FrameworkUi::AddButton("SupportButton", panel, {0.5f, 1.0f}, {200, -585}, {380, 130},
                               FrameworkUi::Localized("Settings_Support"), P::PanelLight, P::Text);
    Engine::GameObject* licensesLabel = FrameworkUi::Node("LicensesLabel", panel, {0.5f, 1.0f}, {0, -715}, {840, 50});
    FrameworkUi::AddLabel(licensesLabel, FrameworkUi::Localized("Settings_Licenses"), FrameworkUi::SmallSize, true,
                          P::MutedText, Engine::TextAnchor::MiddleLeft);
    Engine::Text* license = LicenseBox(panel);

    // Comes last because it needs the finished widgets. These are the fields that its copy
    // constructor carries over, so a link left unset here is missing in every copy.
    auto* controller = root->AddComponent<SettingController>();
    controller->_licenseSourceText = LicenseText();
    controller->_licenseText = license;
    controller->_slider = slider;
    controller->_vibrationToggle = vibration;
    controller->_rateButton = rate;
    controller->_supportButton = support;
    return root;
}

}  // namespace BrelFramework::Fw
