/*
 * Builds the stage select screen and the two templates its pages are filled from. Build creates
 * the tabs and pages, then a presenter that receives the tab controller, both held templates and
 * the group name, and connects page 0 to StartStageGroups and page 1 to StartStageList. The
 * template builders assemble the card and the icon and set the references that StageGroup and
 * StageIcon work through. Their name, number and progress labels start empty, and the presenter
 * writes them on each copy.
 */
#include "framework/samples/SampleStageSelectScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/samples/SampleSceneUi.h"
#include "framework/samples/SampleScenes.h"
#include "framework/samples/SampleStageSelectPresenter.h"
#include "framework/samples/StageGroup.h"
#include "framework/samples/StageIcon.h"
#include "framework/services/FrameworkUi.h"
#include "framework/widgets/ItemDisplayView.h"
#include "framework/widgets/TabViewController.h"

namespace BrelFramework::Fw {

namespace {
using P = FrameworkUi::Palette;
constexpr Engine::Vector2 kGroup{880.0f, 250.0f};
constexpr Engine::Vector2 kTrack{480.0f, 36.0f};
constexpr Engine::Vector2 kIcon{140.0f, 140.0f};

// A display-only progress bar: the track, and a fill clipped to the slider's value.
Engine::Slider* ProgressBar(Engine::Transform* parent) {
    // Half the track's width is added to the left margin: 190 + 240 = 430. With a centred pivot
    // the bar then starts at 190, level with the name label.
    Engine::GameObject* go =
        FrameworkUi::Node("Progress", parent, {0.0f, 0.0f}, {190.0f + kTrack.x * 0.5f, 62.0f}, kTrack);
    // Neither the track nor the bar takes raycasts, so a press on them counts for the card, whose
    // whole area is the button.
    FrameworkUi::AddImage(
        go, FrameworkUi::RoundedRect(kTrack, 18.0f, 18.0f, P::Night, FrameworkUi::OutlineWidth, P::Outline))
        ->SetRaycastTarget(false);
    // The slider drives this masked rect and not the bar inside it. The bar keeps its full width
    // and is cut off by the mask, so its rounded end is not squeezed at low values.
    Engine::GameObject* fill = FrameworkUi::Fill("Fill", go->GetTransform());
    fill->AddComponent<Engine::RectMask2D>();
    // Anchored to the fill's left edge, the bar stays in line with the track while the fill's
    // right edge moves with the value.
    Engine::GameObject* bar =
        FrameworkUi::Node("Bar", fill->GetTransform(), {0.0f, 0.5f}, {kTrack.x * 0.5f, 0.0f}, kTrack);
    FrameworkUi::AddImage(
        bar, FrameworkUi::RoundedRect(kTrack, 18.0f, 18.0f, P::Gold, FrameworkUi::OutlineWidth, P::Outline))
        ->SetRaycastTarget(false);
    auto* slider = go->AddComponent<Engine::Slider>();
    slider->SetFillRect(fill->GetRectTransform());
    slider->SetInteractable(false);
    return slider;
}
}  // namespace

void SampleStageSelectScene::Build(Engine::Scene&) {
    Engine::Transform* screen = SampleSceneUi::Screen("SampleStageSelect");
    SampleSceneUi::TitleBand(screen, SampleSceneUi::Text("Stage_Title"));
    Engine::ToggleGroup* tabs =
        SampleSceneUi::TabRow(screen, {SampleSceneUi::Text("Stage_Tab0"), SampleSceneUi::Text("Stage_Tab1")});
    // Used twice: as the label of page 1 and as the name the presenter writes on the group card,
    // so the two agree.
    const std::string groupName = SampleSceneUi::Text("Stage_GroupName");
    const SampleSceneUi::Pages pages =
        SampleSceneUi::TabPages(screen, tabs, {SampleSceneUi::Text("Stage_Page0"), groupName}, false);
    SampleSceneUi::Hint(screen, SampleSceneUi::Text("Stage_Hint"));

    Engine::GameObject* go = Engine::GameObject::Create("SampleStageSelectPresenter", screen);
    auto* presenter = go->AddComponent<SampleStageSelectPresenter>();
    presenter->_tabViewController = pages.controller;
    presenter->_stageGroupPrefab = SampleSceneUi::HeldTemplate(SampleScenes::StageGroupKey, go);
    presenter->_stageIconPrefab = SampleSceneUi::HeldTemplate(SampleScenes::StageIconKey, go);
    presenter->_stageGroupName = groupName;
    // The page listeners resolve this Ref when they are called and do nothing if the presenter is
    // gone.
    Engine::Ref<SampleStageSelectPresenter> ref = presenter;
    // The order follows the labels given to TabPages: index 0 is the group page, index 1 the stage
    // list. OpenStageList selects view 1 on the same footing.
    pages.pages[0]->_onStartDisplay.AddListener([ref](ItemDisplayView* view) {
        if (SampleStageSelectPresenter* p = ref.Get()) p->StartStageGroups(view);
    });
    pages.pages[1]->_onStartDisplay.AddListener([ref](ItemDisplayView* view) {
        if (SampleStageSelectPresenter* p = ref.Get()) p->StartStageList(view);
    });
}

Engine::GameObject* SampleStageSelectScene::BuildGroupTemplate() {
    Engine::GameObject* root = Engine::GameObject::CreateTemplate("StageGroup", true);
    root->GetRectTransform()->SetSizeDelta(kGroup);
    FrameworkUi::AddImage(root, FrameworkUi::RoundedRect(kGroup, FrameworkUi::Radius, FrameworkUi::Radius,
                                                         P::PanelLight, FrameworkUi::OutlineWidth, P::Outline));
    // The component is added ahead of the parts, so each reference can be stored as its part is
    // made.
    auto* group = root->AddComponent<StageGroup>();
    group->_button = root->AddComponent<Engine::Button>();
    root->AddComponent<ButtonPressScale>();

    Engine::GameObject* picture =
        FrameworkUi::Node("Picture", root->GetTransform(), {0.0f, 0.5f}, {95.0f, 0.0f}, {130.0f, 130.0f});
    FrameworkUi::AddImage(picture, SampleSceneUi::Art("Star"))->SetRaycastTarget(false);
    // The 300 is half of the label's width of 600, which puts the start of the left-aligned text
    // at 190.
    Engine::GameObject* name =
        FrameworkUi::Node("Name", root->GetTransform(), {0.0f, 1.0f}, {190.0f + 300.0f, -80.0f}, {600, 80});
    group->_stageGroupText =
        FrameworkUi::AddLabel(name, "", FrameworkUi::ButtonSize, true, P::Text, Engine::TextAnchor::MiddleLeft);
    group->_slider = ProgressBar(root->GetTransform());
    // The track ends at 190 + 480 = 670. The centre at 760 puts the 160-wide text between 680 and
    // 840, a gap of 10 after the track and still inside the 880-wide card.
    Engine::GameObject* progress = FrameworkUi::Node("ProgressText", root->GetTransform(), {0.0f, 0.0f},
                                                     {190.0f + kTrack.x + 90.0f, 62.0f}, {160, 60});
    group->_sliderText = FrameworkUi::AddLabel(progress, "", FrameworkUi::BodySize, true, P::Gold);
    Engine::GameObject* chevron =
        FrameworkUi::Node("Chevron", root->GetTransform(), {1.0f, 0.5f}, {-60.0f, 0.0f}, {90, 140});
    FrameworkUi::AddLabel(chevron, "›", 96.0f, true, P::Gold);
    return root;
}

Engine::GameObject* SampleStageSelectScene::BuildIconTemplate() {
    Engine::GameObject* root = Engine::GameObject::CreateTemplate("StageIcon", true);
    root->GetRectTransform()->SetSizeDelta(kIcon);
    auto* icon = root->AddComponent<StageIcon>();
    // The root's background is at once the image that StageIcon refers to and the surface that
    // takes presses for the button on the same object.
    icon->_icon =
        FrameworkUi::AddImage(root, FrameworkUi::RoundedRect(kIcon, FrameworkUi::Radius, FrameworkUi::Radius,
                                                             P::PanelLight, FrameworkUi::OutlineWidth, P::Outline));
    icon->_playButton = root->AddComponent<Engine::Button>();
    root->AddComponent<ButtonPressScale>();
    // Set 24 in from the top right corner, the 36-wide star covers 6 to 42 from each of the two
    // edges.
    Engine::GameObject* star =
        FrameworkUi::Node("Star", root->GetTransform(), {1.0f, 1.0f}, {-24.0f, -24.0f}, {36.0f, 36.0f});
    FrameworkUi::AddImage(star, SampleSceneUi::Art("Star"))->SetRaycastTarget(false);
    Engine::GameObject* number = FrameworkUi::Fill("Number", root->GetTransform());
    // The top edge comes down by 18, so the label area is 122 high instead of 140 and the number
    // sits 9 below the tile's middle, further from the star.
    number->GetRectTransform()->SetOffsetMax({0.0f, -18.0f});
    icon->_stageId = FrameworkUi::AddLabel(number, "", 56.0f, true, P::Text);
    return root;
}

}  // namespace BrelFramework::Fw
