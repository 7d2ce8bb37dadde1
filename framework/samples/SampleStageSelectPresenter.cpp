/*
 * Fills the two stage select pages when their start events fire and steers which page is in view.
 * Page 0 gets one group card, whose button calls OpenStageList to bring up page 1, the grid of
 * numbered icons. Both fill methods go through ContentOf and stop when it returns null. The
 * references and the group name have to be set before the pages raise their events.
 */
#include "framework/samples/SampleStageSelectPresenter.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "framework/samples/SampleLayout.h"
#include "framework/samples/StageGroup.h"
#include "framework/samples/StageIcon.h"
#include "framework/widgets/ItemDisplayView.h"
#include "framework/widgets/TabViewController.h"

namespace BrelFramework::Fw {

namespace {
// The page's content, or none with the reason logged.
Engine::GameObject* ContentOf(const ItemDisplayView* view, const Engine::GameObject* prefab,
                              const Engine::Component* owner) {
    Engine::GameObject* content = view ? view->Content() : nullptr;
    // The prefab is tested here too, so a caller that gets content back can use its prefab without
    // a further check.
    if (!content || !prefab) {
        Engine::Log::Error("SampleStageSelectPresenter needs a page with content and its templates", owner);
        return nullptr;
    }
    return content;
}
}  // namespace

// A field added to the class has to be named here as well, or a copy falls back to its in-class
// default.
SampleStageSelectPresenter::SampleStageSelectPresenter(const SampleStageSelectPresenter& other)
    : Component(other),
      _tabViewController(other._tabViewController),
      _stageGroupPrefab(other._stageGroupPrefab),
      _stageIconPrefab(other._stageIconPrefab),
      _stageGroupName(other._stageGroupName) {}

void SampleStageSelectPresenter::Start() {
    SampleLayout::ListenToTabs(this);
}

// Both indices are ignored, so whichever tab was chosen, view 0 is selected.
void SampleStageSelectPresenter::HandleTabChanged(int, int) {
    if (TabViewController* tabs = _tabViewController.Get()) tabs->SelectView(0, true);
}

void SampleStageSelectPresenter::OpenStageList() {
    if (TabViewController* tabs = _tabViewController.Get()) tabs->SelectView(1, false);
}

Engine::GameObject* SampleStageSelectPresenter::CreateRow(std::string name) {
    return SampleLayout::CreateRow(std::move(name));
}

void SampleStageSelectPresenter::StartStageGroups(ItemDisplayView* view) {
    const Engine::GameObject* prefab = _stageGroupPrefab.Get();
    Engine::GameObject* content = ContentOf(view, prefab, this);
    if (!content) return;
    Engine::GameObject* copy = Engine::GameObject::Instantiate(prefab);
    SampleLayout::PlaceUnder(copy, content->GetTransform());
    StageGroup* group = copy->GetComponent<StageGroup>();
    if (!group) {
        Engine::Log::Error("The stage group template carries no StageGroup", this);
        return;
    }
    group->SetStageGroupText(_stageGroupName);
    // With the class constants the card reads "4 / 10" and its slider stands at 4 of 10.
    group->SetGroupInfo(GroupTotal, GroupProgress);
    if (Engine::Button* button = group->Button()) {
        // The card's button is a separate object from this component, so its listener holds a Ref
        // and checks it on each click.
        Engine::Ref<SampleStageSelectPresenter> self = this;
        button->OnClick().AddListener([self] {
            if (SampleStageSelectPresenter* s = self.Get()) s->OpenStageList();
        });
    }
}

void SampleStageSelectPresenter::StartStageList(ItemDisplayView* view) {
    const Engine::GameObject* prefab = _stageIconPrefab.Get();
    Engine::GameObject* content = ContentOf(view, prefab, this);
    if (!content) return;
    const Engine::RectTransform* iconRect = prefab->GetRectTransform();
    // The size comes from the template, so the spacers below follow a change to it. A template
    // without a rect gives a default vector.
    const Engine::Vector2 iconSize = iconRect ? iconRect->GetRect().Size() : Engine::Vector2{};
    Engine::GameObject* row = nullptr;
    for (int i = 0; i < StageCount; ++i) {
        // Thirty icons at four per row open rows at 0, 4 and so on up to 28, so StageRow7 holds
        // just stages 29 and 30.
        if (!row || i % IconsPerRow == 0) {
            row = CreateRow(fmt::format("StageRow{}", i / IconsPerRow));
            SampleLayout::PlaceUnder(row, content->GetTransform());
        }
        Engine::GameObject* copy = Engine::GameObject::Instantiate(prefab);
        SampleLayout::PlaceUnder(copy, row->GetTransform());
        if (StageIcon* icon = copy->GetComponent<StageIcon>())
            icon->SetStageId(std::to_string(i + 1));
        else
            Engine::Log::Error("The stage icon template carries no StageIcon", this);
    }
    // The last row keeps four cells like the others.
    for (int i = 0; i < 2; ++i) {
        // The count of two fits 30 % 4 = 2 icons in the last row. A change to StageCount or
        // IconsPerRow has to be matched here.
        Engine::GameObject* spacer = Engine::GameObject::CreateUI(fmt::format("StageSpacer{}", i));
        spacer->GetRectTransform()->SetSizeDelta(iconSize);
        // After the loop above, row still points at the last row made; it is set because
        // StageCount is above zero.
        SampleLayout::PlaceUnder(spacer, row->GetTransform());
    }
}

}  // namespace BrelFramework::Fw
