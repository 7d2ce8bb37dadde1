/*
 * Checks widgets that move things sideways over time: an element that slides by its anchors, a
 * page that slides by its local position, and the controller that pairs two such pages when it
 * switches. Each fixture builds its tree inactive, fills in fields and listeners, and then
 * activates it, so waking already sees the final setup. The tests read positions right after a
 * call for the starting place, then run frames to pass or stop short of the half second a slide
 * takes. Listeners record events in vectors or counters, which makes order and repetition visible.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "framework/widgets/ItemDisplayView.h"
#include "framework/widgets/SlideUIAnimation.h"
#include "framework/widgets/TabViewController.h"
#include "tests/framework/widgets/WidgetFixture.h"

using namespace BrelFramework::Fw;
using namespace Engine;

namespace {

class SlideUIAnimationTest : public Testing::WidgetFixture {
protected:
    // An element over the middle of a parent, playing `type` when it wakes.
    SlideUIAnimation* Element(SlideDirection type, bool playOnAwake) {
        GameObject* parent = GameObject::CreateUI("Parent");
        parent->GetRectTransform()->SetSizeDelta({400, 300});
        GameObject* go = Inactive("Element", parent->GetTransform());
        rect = go->GetRectTransform();
        rect->SetAnchorMin({0.2f, 0.1f});
        rect->SetAnchorMax({0.8f, 0.9f});
        auto* slide = go->AddComponent<SlideUIAnimation>();
        slide->Type = type;
        slide->PlayOnAwake = playOnAwake;
        slide->DurationTime = 0.5f;
        slide->OnAnimationFinish.AddListener([this] { ++finished; });
        // Waking happens inside this call, and with PlayOnAwake set it places the element at its
        // starting anchors, so every field and the listener have to be set above it.
        go->SetActive(true);
        return slide;
    }
    RectTransform* rect = nullptr;
    int finished = 0;
};

TEST_F(SlideUIAnimationTest, EachDirectionStartsAndEndsItsHorizontalAnchorsByTheOffset) {
    struct Case {
        SlideDirection type;
        float startShift;
        float endShift;
    };
    // The shift is counted in parent widths. RightIn starts at 0.2 + 1.1 = 1.3 and 0.8 + 1.1 =
    // 1.9, wholly beyond the right edge at 1; LeftOut ends at -0.9 and -0.3, wholly beyond the
    // left edge at 0.
    for (const Case c : {Case{SlideDirection::RightIn, 1.1f, 0.0f}, Case{SlideDirection::LeftIn, -1.1f, 0.0f},
                         Case{SlideDirection::RightOut, 0.0f, 1.1f}, Case{SlideDirection::LeftOut, 0.0f, -1.1f}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        finished = 0;
        Element(c.type, true);
        // Before the first frame is drawn.
        EXPECT_FLOAT_EQ(rect->AnchorMin().x, 0.2f + c.startShift);
        EXPECT_FLOAT_EQ(rect->AnchorMax().x, 0.8f + c.startShift);
        // 20 frames are a third of a second, short of DurationTime; the next 20 run past its end,
        // and the finish event must have come just once.
        Frames(20);
        EXPECT_EQ(finished, 0);
        Frames(20);
        EXPECT_FLOAT_EQ(rect->AnchorMin().x, 0.2f + c.endShift);
        EXPECT_FLOAT_EQ(rect->AnchorMax().x, 0.8f + c.endShift);
        EXPECT_FLOAT_EQ(rect->AnchorMin().y, 0.1f) << "the vertical anchors never change";
        EXPECT_FLOAT_EQ(rect->AnchorMax().y, 0.9f);
        EXPECT_EQ(finished, 1);
    }
}

TEST_F(SlideUIAnimationTest, WithoutPlayOnAwakeOrWithAnUnknownTypeNothingMoves) {
    // The second case asks for play on waking, so it is the type alone that keeps the element
    // still there.
    for (auto [type, play] :
         {std::pair{SlideDirection::RightIn, false}, std::pair{static_cast<SlideDirection>(7), true}}) {
        finished = 0;
        Element(type, play);
        Frames(40);
        EXPECT_FLOAT_EQ(rect->AnchorMin().x, 0.2f);
        EXPECT_FLOAT_EQ(rect->AnchorMax().x, 0.8f);
        EXPECT_EQ(finished, 0);
    }
}

// Three tabs in a group over three pages 400 units wide.
class TabViewControllerTest : public Testing::WidgetFixture {
protected:
    TabViewControllerTest() {
        GameObject* root = Inactive("Screen");
        GameObject* tabRow = Child("Tabs", root);
        auto* group = tabRow->AddComponent<ToggleGroup>();
        GameObject* main = Child("Main", root);
        for (int i = 0; i < 3; ++i) {
            auto* toggle = Child("Tab", tabRow)->AddComponent<Toggle>();
            toggle->SetGroup(group);
            // This tab is the previous index 0 in the first change that a test sees.
            if (i == 0) toggle->SetIsOnWithoutNotify(true);
            tabs.push_back(toggle);
            GameObject* page = Child("Page", main, {400, 300});
            auto* view = page->AddComponent<ItemDisplayView>();
            // The index is captured by value, since the loop variable is gone by the time the
            // event is raised.
            view->_onStartDisplay.AddListener([this, i](ItemDisplayView*) { starts.push_back(i); });
            pages.push_back(page);
            views.push_back(view);
        }
        controller = Child("Controller", root)->AddComponent<TabViewController>();
        controller->_tabGroup = group;
        controller->_mainView = main;
        controller->OnTabChanged.Add([this](int tab, int previous) { changes.emplace_back(tab, previous); });
        root->SetActive(true);
        Frames(2);
    }

    std::vector<Toggle*> tabs;
    std::vector<GameObject*> pages;
    std::vector<ItemDisplayView*> views;
    TabViewController* controller = nullptr;
    // Page indices in the order in which their start events arrived.
    std::vector<int> starts;
    // Pairs of the tab switched to and the tab before it.
    std::vector<std::pair<int, int>> changes;
};

TEST_F(TabViewControllerTest, StartShowsTheFirstPageAtOnceAndTheOthersStayHidden) {
    EXPECT_TRUE(pages[0]->ActiveSelf());
    EXPECT_FLOAT_EQ(LocalX(pages[0]), 0.0f);
    EXPECT_FALSE(pages[1]->ActiveSelf());
    EXPECT_FALSE(pages[2]->ActiveSelf());
    EXPECT_EQ(starts, std::vector<int>{0});
    EXPECT_EQ(controller->CurrentPage(), 0);
}

TEST_F(TabViewControllerTest, TabChangesReportTheTabAndThePreviousOneAndMoveNoPage) {
    // Switching tab 2 on makes the group switch tab 0 off. The tab going off adds no entry of its
    // own, so each switch leaves one pair.
    tabs[2]->SetIsOn(true);
    tabs[1]->SetIsOn(true);
    // A toggle that reports its on state again gives equal indices.
    controller->ChangeTab(true);
    // A report of the off state is ignored, so the list ends with {1, 1}.
    controller->ChangeTab(false);
    const std::vector<std::pair<int, int>> expected{{2, 0}, {1, 2}, {1, 1}};
    EXPECT_EQ(changes, expected);
    // Tabs only report here: the page changes when SelectView is called, so page 0 is still
    // current.
    EXPECT_EQ(controller->CurrentPage(), 0);
    EXPECT_TRUE(pages[0]->ActiveSelf());
}

TEST_F(TabViewControllerTest, ForwardSlidesOutLeftAndInFromTheRightAndBackTheOtherWay) {
    controller->SelectView(2, false);
    // The new page starts one width and a tenth away: 400 * 1.1 = 440. It is active and in place
    // before a frame has run.
    EXPECT_FLOAT_EQ(LocalX(pages[2]), 440.0f);
    EXPECT_TRUE(pages[2]->ActiveSelf());
    Frames(25);
    EXPECT_TRUE(pages[0]->ActiveSelf()) << "deactivated only 0.5 s after the slide-out began";
    // 25 + 8 frames are 0.55 s, just past the moment of deactivation.
    Frames(8);
    EXPECT_FALSE(pages[0]->ActiveSelf());
    EXPECT_FLOAT_EQ(LocalX(pages[0]), -440.0f);
    EXPECT_FLOAT_EQ(LocalX(pages[2]), 0.0f);
    EXPECT_EQ(controller->CurrentPage(), 2);

    // From 2 back to 0 is a lower index, so the sides swap: page 0 enters from the left and page 2
    // leaves to the right.
    controller->SelectView(0, false);
    EXPECT_FLOAT_EQ(LocalX(pages[0]), -440.0f);
    Frames(33);
    EXPECT_FLOAT_EQ(LocalX(pages[0]), 0.0f);
    EXPECT_FALSE(pages[2]->ActiveSelf());
    EXPECT_FLOAT_EQ(LocalX(pages[2]), 440.0f);
    // Page 0 was shown twice but appears once, because its start event is not raised again.
    EXPECT_EQ(starts, (std::vector<int>{0, 2}));
}

TEST_F(TabViewControllerTest, ImmediateSwitchAndReShowOfTheCurrentPage) {
    controller->SelectView(1, true);
    EXPECT_FALSE(pages[0]->ActiveSelf());
    EXPECT_TRUE(pages[1]->ActiveSelf());
    EXPECT_FLOAT_EQ(LocalX(pages[1]), 0.0f);

    // Selecting the current page must not slide it out, or it would be deactivated half a second
    // later.
    controller->SelectView(1, false);
    Frames(5);
    EXPECT_FLOAT_EQ(LocalX(pages[1]), 0.0f) << "nothing slides";
    EXPECT_EQ(controller->CurrentPage(), 1);
    controller->SelectView(0, true);
    controller->SelectView(1, true);
    Frames(2);
    EXPECT_EQ(starts, (std::vector<int>{0, 1})) << "a page raises its start event once";
}

TEST_F(TabViewControllerTest, AnUnknownPageIsLoggedAndChangesNothing) {
    // Valid pages are 0 to 2. An index on either side is refused with one error, whether the
    // switch slides or is immediate.
    controller->SelectView(3, false);
    controller->SelectView(-1, true);
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_EQ(controller->CurrentPage(), 0);
    EXPECT_TRUE(pages[0]->ActiveSelf());
}

class ItemDisplayViewTest : public Testing::WidgetFixture {
protected:
    ItemDisplayViewTest() {
        page = Inactive("Page", nullptr, {400, 300});
        view = page->AddComponent<ItemDisplayView>();
        // Slides change x only, so y and z must come through with these values.
        page->GetTransform()->SetLocalPosition({0, 25, 3});
        page->SetActive(true);
    }
    GameObject* page = nullptr;
    ItemDisplayView* view = nullptr;
};

TEST_F(ItemDisplayViewTest, HidesWhenItWakesAndSlidesByATenthMoreThanItsWidth) {
    EXPECT_FALSE(page->ActiveSelf());
    view->SlideIn(SlideSide::Right);
    EXPECT_TRUE(page->ActiveSelf());
    EXPECT_FLOAT_EQ(LocalX(page), 440.0f);
    Frames(31);
    EXPECT_FLOAT_EQ(LocalX(page), 0.0f);
    EXPECT_FLOAT_EQ(page->GetTransform()->LocalPosition().y, 25.0f);
    EXPECT_FLOAT_EQ(page->GetTransform()->LocalPosition().z, 3.0f);

    view->SlideOut(SlideSide::Left);
    Frames(31);
    EXPECT_FLOAT_EQ(LocalX(page), -440.0f);
    EXPECT_FALSE(page->ActiveSelf());
    // Showing the page directly also brings it back from -440 to the middle, without a slide.
    view->SetActive(true);
    EXPECT_TRUE(page->ActiveSelf());
    EXPECT_FLOAT_EQ(LocalX(page), 0.0f);
}

TEST_F(ItemDisplayViewTest, ALaterSlideCancelsAPendingSlideOut) {
    view->SetActive(true);
    view->SlideOut(SlideSide::Left);
    Frames(12);
    view->SlideIn(SlideSide::Right);
    // Long enough for the deactivation left by the first slide-out to have struck, 0.3 s from
    // here, if SlideIn had not cancelled it.
    Frames(60);
    EXPECT_TRUE(page->ActiveSelf());
    EXPECT_FLOAT_EQ(LocalX(page), 0.0f);

    view->SlideOut(SlideSide::Right);
    Frames(12);
    // SetActive has to cancel the pending slide-out as well, both its movement and its
    // deactivation.
    view->SetActive(true);
    Frames(60);
    EXPECT_TRUE(page->ActiveSelf());
    EXPECT_FLOAT_EQ(LocalX(page), 0.0f);
}

}  // namespace
