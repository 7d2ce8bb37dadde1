/*
 * Builds the clear screen from the shared sample parts: title band, star and subtitle on the
 * screen itself, then a popup panel with the multiplier label, the meter and two buttons. The
 * controller sits on the popup's root and is handed the meter and the label, through which it
 * shows the roulette's state. The buttons reach the controller through a reference that they check
 * at each click.
 */
#include "framework/samples/SampleClearScene.h"

#include <array>

#include <fmt/format.h>

#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/text/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/samples/SampleClearController.h"
#include "framework/samples/SampleSceneUi.h"
#include "framework/services/FrameworkUi.h"
#include "framework/widgets/Meter.h"

namespace BrelFramework::Fw {

namespace {
using P = FrameworkUi::Palette;
constexpr Engine::Vector2 kPanel{960.0f, 820.0f};
constexpr float kSectionWidth = 120.0f;
// Seven sections of 120 make the bar 840 wide, which leaves 60 free on either side of the 960 wide
// panel. The factor 7 has to match the length of kSections.
constexpr Engine::Vector2 kBar{7 * kSectionWidth, 96.0f};
// Taller than the 96 unit bar, so the needle stands out 27 units above and below it.
constexpr Engine::Vector2 kNeedle{20.0f, 150.0f};
constexpr Engine::Vector2 kButton{380.0f, 130.0f};

// The multiplier here is just the number printed on the bar. The controller picks from its own
// _bonusMultipliers, so the two lists must keep the same values in the same order, or the label
// would disagree with the section under the needle.
struct Section {
    float multiplier;
    Engine::Color fill;
    Engine::Color label;
};
// Hotter towards the middle, where the bonus is highest.
constexpr std::array<Section, 7> kSections{{{1.5f, P::PanelLight, P::Text},
                                            {2.0f, Engine::Color::FromHex(0x4C8DF6), P::Text},
                                            {2.5f, P::Teal, P::Night},
                                            {3.0f, P::Gold, P::Night},
                                            {2.5f, P::Teal, P::Night},
                                            {2.0f, Engine::Color::FromHex(0x4C8DF6), P::Text},
                                            {1.5f, P::PanelLight, P::Text}}};

// Sections hang under the bar, while the needle is a sibling of the bar under the meter's object,
// so it can move without taking the sections along.
Meter* BuildMeter(Engine::Transform* panel) {
    Engine::GameObject* go = FrameworkUi::Node("Meter", panel, {0.5f, 1.0f}, {0.0f, -500.0f}, kBar);
    auto* meter = go->AddComponent<Meter>();
    Engine::GameObject* bar = FrameworkUi::Node("Bar", go->GetTransform(), {0.5f, 0.5f}, {}, kBar);
    meter->_backgroud = FrameworkUi::AddImage(
        bar, FrameworkUi::RoundedRect(kBar, 28.0f, 28.0f, P::Night, FrameworkUi::OutlineWidth, P::Outline));
    // The same locale format the controller uses for its label, so a multiplier reads alike in
    // both places.
    const Engine::NumberFormat& number = Engine::Localization::Current().SelectedLocale().Number;
    // 110 by 76: 5 units free at either side of a section, so neighbouring chips stand 10 apart.
    const Engine::Vector2 chip{kSectionWidth - 10.0f, kBar.y - 20.0f};
    for (size_t i = 0; i < kSections.size(); ++i) {
        // The chip's centre, counted from the middle of the bar: section 0 lies at -420 + 60 =
        // -360, section 3 at 0 and section 6 at 360.
        const float x = -kBar.x * 0.5f + kSectionWidth * (static_cast<float>(i) + 0.5f);
        Engine::GameObject* section =
            FrameworkUi::Node(fmt::format("Section{}", i), bar->GetTransform(), {0.5f, 0.5f}, {x, 0.0f}, chip);
        FrameworkUi::AddImage(section, FrameworkUi::RoundedRect(chip, 18.0f, 18.0f, kSections[i].fill))
            ->SetRaycastTarget(false);
        FrameworkUi::AddLabel(FrameworkUi::Fill("Label", section->GetTransform()),
                              number.FormatGeneral(kSections[i].multiplier), FrameworkUi::SmallSize, true,
                              kSections[i].label);
    }
    Engine::GameObject* needle = FrameworkUi::Node("Needle", go->GetTransform(), {0.5f, 0.5f}, {}, kNeedle);
    meter->_needle = FrameworkUi::AddImage(
        needle, FrameworkUi::RoundedRect(kNeedle, 10.0f, 10.0f, P::Text, FrameworkUi::OutlineWidth, P::Outline));
    // A child of the needle, so it moves along with it; its centre lies 6 units above the needle's
    // top edge.
    Engine::GameObject* cap =
        FrameworkUi::Node("Cap", needle->GetTransform(), {0.5f, 1.0f}, {0.0f, 6.0f}, {44.0f, 44.0f});
    FrameworkUi::AddImage(cap, FrameworkUi::Circle(44.0f, P::Gold, FrameworkUi::OutlineWidth, P::Outline))
        ->SetRaycastTarget(false);
    return meter;
}
}  // namespace

void SampleClearScene::Build(Engine::Scene&) {
    Engine::Transform* screen = SampleSceneUi::Screen("SampleClear");
    SampleSceneUi::TitleBand(screen, SampleSceneUi::Text("Clear_Title"));

    Engine::GameObject* star = FrameworkUi::Node("Star", screen, {0.5f, 1.0f}, {0.0f, -380.0f}, {260.0f, 260.0f});
    FrameworkUi::AddImage(star, SampleSceneUi::Art("Star"))->SetRaycastTarget(false);
    Engine::GameObject* subtitle = FrameworkUi::Node("Subtitle", screen, {0.5f, 1.0f}, {0.0f, -590.0f}, {960, 70});
    FrameworkUi::AddLabel(subtitle, SampleSceneUi::Text("Clear_Subtitle"), FrameworkUi::BodySize, false, P::MutedText);

    const FrameworkUi::PopupParts popup =
        FrameworkUi::Popup("BonusPanel", screen, kPanel, SampleSceneUi::Text("Clear_Bonus"));
    popup.root->GetRectTransform()->SetAnchoredPosition({0.0f, -120.0f});
    Engine::Transform* panel = popup.panel->GetTransform();

    // The sign spans -150 to -30 around the panel's middle and is right-aligned; the value beside
    // it spans -20 to 240 and is left-aligned. The two therefore stay next to each other however
    // long the number is.
    Engine::GameObject* times = FrameworkUi::Node("Times", panel, {0.5f, 1.0f}, {-90.0f, -300.0f}, {120, 150});
    FrameworkUi::AddLabel(times, SampleSceneUi::Text("Clear_Times"), 80.0f, true, P::Gold,
                          Engine::TextAnchor::MiddleRight);
    Engine::GameObject* value = FrameworkUi::Node("BonusValue", panel, {0.5f, 1.0f}, {110.0f, -300.0f}, {260, 150});
    // Starts empty; the controller's first update with a section to show fills it in.
    Engine::Text* bonusText = FrameworkUi::AddLabel(value, "", 120.0f, true, P::Gold, Engine::TextAnchor::MiddleLeft);

    auto* controller = popup.root->AddComponent<SampleClearController>();
    controller->_meter = BuildMeter(panel);
    controller->_bonusText = bonusText;

    // The click handlers capture this reference instead of the raw pointer, so a click that comes
    // after the controller is gone does nothing.
    Engine::Ref<SampleClearController> ref = controller;
    // Both buttons are 380 wide and centred 210 from the middle, which leaves 40 between them.
    // Adding half the height puts their lower edge 60 above the panel's bottom.
    Engine::Button* reward =
        FrameworkUi::AddButton("RewardButton", panel, {0.5f, 0.0f}, {-210.0f, 60.0f + kButton.y * 0.5f}, kButton,
                               SampleSceneUi::Text("Clear_Reward"), P::PanelLight, P::Text);
    reward->OnClick().AddListener([ref] {
        if (SampleClearController* c = ref.Get()) c->GetReward();
    });
    Engine::Button* stop = FrameworkUi::AddButton("StopButton", panel, {0.5f, 0.0f}, {210.0f, 60.0f + kButton.y * 0.5f},
                                                  kButton, SampleSceneUi::Text("Clear_Stop"), P::Gold, P::Night);
    stop->OnClick().AddListener([ref] {
        if (SampleClearController* c = ref.Get()) c->StopRoulette();
    });
}

}  // namespace BrelFramework::Fw
