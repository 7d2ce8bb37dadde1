/*
 * Checks vertical scrolling by driving a ScrollRect both through its normalised position and
 * through injected pointer drags. The fixture builds a 400-unit view over 1200 units of content,
 * then runs one frame before a test starts. Results are read off the content's anchored y, which
 * grows as the list scrolls down.
 */
#include <gtest/gtest.h>

#include "engine/ui/ScrollRect.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Engine;

namespace {

class ScrollRectTest : public Testing::UiFixture {
protected:
    ScrollRectTest() {
        canvas = MakeCanvas();
        RectTransform* view = MakeRect("Scroll", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 400});
        view->GetGameObject()->AddComponent<Image>();
        scroll = view->GetGameObject()->AddComponent<ScrollRect>();
        scroll->SetHorizontal(false);
        // Anchored to the view's top edge with its pivot at its own top, so y = 0 lines the two
        // tops up. The travel is 1200 - 400 = 800.
        content = MakeRect("Content", view, {0, 1}, {1, 1}, {0.5f, 1}, {}, {0, 1200});
        scroll->SetContent(content);
        Frames(1);
    }
    void Swipe(float fromY, float toY, int steps) {
        Down({540, fromY});
        for (int i = 1; i <= steps; ++i) {
            // One move per frame spreads the drag over time, so a release has a speed to carry on
            // with.
            Move({540, fromY + (toY - fromY) * static_cast<float>(i) / static_cast<float>(steps)});
            Frames(1);
        }
        Up({540, toY});
        Frames(1);
    }

    Canvas* canvas = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollRectTest, NormalisedPositionRunsFromTopToBottom) {
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1, 1e-4f);
    scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(content->AnchoredPosition().y, 800, 0.01f);
    // 0.25 is measured from the bottom: (1 - 0.25) * 800 = 600.
    scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(content->AnchoredPosition().y, 600, 0.01f);
    EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.25f, 1e-4f);

    // Content shorter than the view: 1 puts its top at the view's top.
    content->SetSizeDelta({0, 100});
    scroll->SetVerticalNormalizedPosition(1);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.01f);
}

TEST_F(ScrollRectTest, AFlingCoastsAndSlowsDown) {
    Swipe(900, 1100, 5);  // 40 px per frame upward
    const float released = content->AnchoredPosition().y;
    EXPECT_GT(scroll->Velocity().y, 0);
    Frames(10);
    const float coasted = content->AnchoredPosition().y;
    EXPECT_GT(coasted, released + 20);
    Frames(10);
    EXPECT_LT(content->AnchoredPosition().y - coasted, coasted - released);  // slower now
    Frames(300);
    // Compared exactly: the velocity has to reach zero, not just become tiny.
    EXPECT_EQ(scroll->Velocity().y, 0);
    EXPECT_LE(content->AnchoredPosition().y, 800.01f);  // never past the bottom once settled
}

TEST_F(ScrollRectTest, PullingPastTheTopStretchesAndSpringsBack) {
    // Without inertia, only the spring moves the content after the release.
    scroll->SetInertia(false);
    Swipe(1000, 800, 4);  // pull the top edge down by 200 px
    const float pulled = content->AnchoredPosition().y;
    EXPECT_LT(pulled, 0);
    EXPECT_GT(pulled, -200);  // rubber band: less than the pointer moved
    Frames(60);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.5f);

    scroll->SetMovement(ScrollRect::MovementType::Clamped);
    Swipe(1000, 800, 4);
    EXPECT_NEAR(content->AnchoredPosition().y, 0, 0.01f);
}

}  // namespace
