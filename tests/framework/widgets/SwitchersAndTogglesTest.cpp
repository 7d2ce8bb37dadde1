/*
 * Checks the widgets that turn a tap or a toggle into a visible state: a switcher that ties tabs
 * to views, a switch with a sliding knob, and a toggle that can be locked. Every fixture assigns
 * fields and listeners on an inactive root and activates it last, then runs a frame so that the
 * start-up work is done before a test looks. Visibility is read from canvas groups, animation from
 * the knob and the background colour, and events from the recorded vectors or the touch counter.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "framework/widgets/IOSStyleToggle.h"
#include "framework/widgets/LockedToggle.h"
#include "framework/widgets/TabViewSwitcher.h"
#include "framework/widgets/ToggleIndex.h"
#include "tests/framework/widgets/WidgetFixture.h"

using namespace BrelFramework::Fw;
using namespace Engine;

namespace {

// Shown and Hidden are not opposites: a half-faded group, or an opaque one that takes no taps,
// fails both. The exact comparison therefore also rules out a view left between two states.
bool Shown(const CanvasGroup* g) {
    return g->Alpha() == 1.0f && g->Interactable() && g->BlocksRaycasts();
}
bool Hidden(const CanvasGroup* g) {
    return g->Alpha() == 0.0f && !g->Interactable() && !g->BlocksRaycasts();
}

// Three views, the third shown first, each chosen by a tab in one group.
class ViewSwitcherTest : public Testing::WidgetFixture {
protected:
    ViewSwitcherTest() {
        root = Inactive("Switcher");
        switcher = root->AddComponent<TabViewSwitcher>();
        // An index other than 0 shows that the start-up follows this field.
        switcher->_firstViewIndex = 2;
        auto* group = Child("Tabs", root)->AddComponent<ToggleGroup>();
        group->SetAllowSwitchOff(true);  // so that the group switches nothing on by itself
        for (int i = 0; i < 3; ++i) {
            views.push_back(Child("View", root)->AddComponent<CanvasGroup>());
            switcher->_views.emplace_back(views.back());
            GameObject* tab = Child("Tab", root);
            auto* toggle = tab->AddComponent<Toggle>();
            toggle->SetGroup(group);
            toggles.push_back(toggle);
            auto* index = tab->AddComponent<ToggleIndex>();
            index->Index = 5 + 2 * i;  // renumbered by the switcher
            // Added before the root wakes, so that the event raised by switching on the first tab
            // is recorded too.
            index->OnToggleEvent.AddListener([this](int n) { toggleEvents.push_back(n); });
            tabs.push_back(index);
            switcher->_tabs.emplace_back(index);
        }
        switcher->OnInitializeView.AddListener([this](int i) { initialised.push_back(i); });
        switcher->OnChangedView.AddListener([this](int i) { changed.push_back(i); });
        root->SetActive(true);
        Frames(1);
    }
    GameObject* root = nullptr;
    TabViewSwitcher* switcher = nullptr;
    std::vector<CanvasGroup*> views;
    std::vector<Toggle*> toggles;
    std::vector<ToggleIndex*> tabs;
    // Indices in order of arrival, from the view set-up, the view changes and the tabs themselves.
    std::vector<int> initialised, changed, toggleEvents;
};

TEST_F(ViewSwitcherTest, StartHidesEveryViewThenShowsTheFirstWithoutAChangeEvent) {
    EXPECT_TRUE(Hidden(views[0]));
    EXPECT_TRUE(Hidden(views[1]));
    EXPECT_TRUE(Shown(views[2]));
    // Every view is initialised in index order, not just the one that is shown.
    EXPECT_EQ(initialised, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(changed.empty()) << "the first tab is switched on before the switcher listens";
    EXPECT_TRUE(toggles[2]->IsOn());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(tabs[static_cast<size_t>(i)]->Index, i);
}

TEST_F(ViewSwitcherTest, SelectTabSwitchesTheViewOnlyWhenItsTabWasOff) {
    // The view follows from the tab: SelectTab switches the toggle on, and its event makes the
    // switcher change the view. A tab that is already on raises no event, so the second call below
    // does nothing.
    switcher->SelectTab(0);
    EXPECT_TRUE(Shown(views[0]));
    EXPECT_TRUE(Hidden(views[2]));
    EXPECT_EQ(changed, std::vector<int>{0});
    switcher->SelectTab(0);
    EXPECT_EQ(changed, std::vector<int>{0}) << "the tab was on already";
    // The first tab went on before the renumbering, with the index the scene gave it; switching a tab off (by
    // the group) raises nothing for it.
    EXPECT_EQ(toggleEvents, (std::vector<int>{9, 0}));

    // SelectView does not go through the tab, so nothing holds back a repeat.
    switcher->SelectView(0);
    EXPECT_TRUE(Shown(views[0]));
    EXPECT_EQ(changed, (std::vector<int>{0, 0})) << "the same view again still reports";
    // Indices run from 0 to 2; each call outside them logs one error and leaves the view as it
    // was.
    switcher->SelectView(3);
    switcher->SelectTab(-1);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(Shown(views[0]));
}

class IOSStyleToggleTest : public Testing::WidgetFixture {
protected:
    IOSStyleToggleTest() {
        GameObject* root = Inactive("Switch");
        toggle = root->AddComponent<Toggle>();
        background = Child("Background", root)->AddComponent<Image>();
        knob = Child("Knob", root)->GetRectTransform();
        // The place given to the knob here is its on position; the off position is the same
        // distance on the other side, -30.
        knob->SetAnchoredPosition({30.0f, 0.0f});
        auto* style = root->AddComponent<IOSStyleToggle>();
        style->_toggle = toggle;
        style->_backgroundImage = background;
        style->_handle = knob;
        root->SetActive(true);
        Frames(1);
    }
    // Compares red, green and the knob's x; blue and alpha are not looked at.
    void ExpectState(Color color, float knobX) {
        EXPECT_FLOAT_EQ(background->GetColor().g, color.g);
        EXPECT_FLOAT_EQ(background->GetColor().r, color.r);
        EXPECT_FLOAT_EQ(knob->AnchoredPosition().x, knobX);
    }
    Toggle* toggle = nullptr;
    Image* background = nullptr;
    RectTransform* knob = nullptr;
};

TEST_F(IOSStyleToggleTest, ShowsTheStateAtOnceAtStartThenAnimatesEachSwitch) {
    ExpectState(IOSStyleToggle::OffColor, -30.0f);
    toggle->SetIsOn(true);
    Frames(12);  // 0.2 s: the knob (0.18 s) is there, the colour (0.36 s) is not
    EXPECT_FLOAT_EQ(knob->AnchoredPosition().x, 30.0f);
    EXPECT_LT(background->GetColor().r, IOSStyleToggle::OffColor.r);
    EXPECT_GT(background->GetColor().r, IOSStyleToggle::OnColor.r);
    // 24 frames make 0.4 s, past the 0.36 s of the colour.
    Frames(12);
    ExpectState(IOSStyleToggle::OnColor, 30.0f);
}

TEST_F(IOSStyleToggleTest, ASecondSwitchCompletesTheFirstAtOnce) {
    toggle->SetIsOn(true);
    // 0.05 s in, neither the knob nor the colour has arrived, so the end state seen below can only
    // come from a jump.
    Frames(3);
    toggle->SetIsOn(false);
    // The first switch jumped to its end before the second begins from there.
    ExpectState(IOSStyleToggle::OnColor, 30.0f);
    // 0.5 s covers the whole way back for both animations.
    Frames(30);
    ExpectState(IOSStyleToggle::OffColor, -30.0f);
}

class LockedToggleTest : public Testing::WidgetFixture {
protected:
    // Builds one toggle in the given state. The state goes straight into the fields, as SetIsOn
    // would be refused on a locked toggle.
    void Make(bool on, bool locked) {
        GameObject* root = Inactive("Locked");
        toggled = Child("On", root)->AddComponent<CanvasGroup>();
        lockedGroup = Child("Lock", root)->AddComponent<CanvasGroup>();
        area = Child("Area", root)->AddComponent<Button>();
        toggle = root->AddComponent<LockedToggle>();
        toggle->_toggledCanvasGroup = toggled;
        toggle->_lockedCanvasGroup = lockedGroup;
        toggle->_touchArea = area;
        toggle->_isOn = on;
        toggle->_isLocked = locked;
        // Counts reports of taps, whether or not the tap changed the state.
        toggle->OnTouch.AddListener([this](LockedToggle*) { ++touches; });
        root->SetActive(true);
        Frames(1);
    }
    CanvasGroup* toggled = nullptr;
    CanvasGroup* lockedGroup = nullptr;
    Button* area = nullptr;
    LockedToggle* toggle = nullptr;
    int touches = 0;
};

TEST_F(LockedToggleTest, TapsFlipTheStateUnlessLockedAndAlwaysReport) {
    Make(false, false);
    area->Press();
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(toggled->Alpha(), 1.0f);
    EXPECT_EQ(lockedGroup->Alpha(), 0.0f);
    EXPECT_EQ(touches, 1);

    // Locking changes what is shown and not the state: IsOn stays true while the on graphic has
    // alpha 0.
    toggle->SetIsLocked(true);
    EXPECT_EQ(toggled->Alpha(), 0.0f) << "locking hides the on graphic";
    EXPECT_EQ(lockedGroup->Alpha(), 1.0f);
    // This tap is reported, which takes the count to 2, but it flips nothing. The direct
    // SetIsOn(false) after it is refused as well.
    area->Press();
    toggle->SetIsOn(false);
    EXPECT_TRUE(toggle->IsOn()) << "a locked toggle keeps its state";
    EXPECT_EQ(toggled->Alpha(), 0.0f);
    EXPECT_EQ(touches, 2);

    toggle->SetIsLocked(false);
    EXPECT_EQ(toggled->Alpha(), 1.0f) << "unlocking shows it again";
    EXPECT_EQ(lockedGroup->Alpha(), 0.0f);
}

TEST_F(LockedToggleTest, StartAppliesTheSceneState) {
    // On and locked together: the lock decides what is drawn, even on the first frame.
    Make(true, true);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(toggled->Alpha(), 0.0f);
    EXPECT_EQ(lockedGroup->Alpha(), 1.0f);
}

}  // namespace
