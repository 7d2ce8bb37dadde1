#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Time.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/reactive/AddTo.h"
#include "engine/ui/ScrollRect.h"
#include "game/services/DragObject.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Engine;

namespace {

using Report = DragObject::DragEvent;
using Reports = std::vector<Report>;

// A scroll list of two cells, A above B, each holding a draggable card of 200 x 200 reference pixels. The canvas
// matches the 1080 x 1920 screen, so reference pixels are screen pixels: A's centre is at (540, 1160), B's at
// (540, 760).
class DragObjectTest : public Testing::UiFixture {
protected:
    static constexpr Vector2 kA{540, 1160};
    static constexpr Vector2 kB{540, 760};

    DragObjectTest() {
        Time::SetFixedDeltaTime(1.0f / 60.0f);  // a trigger step every frame
        Canvas* canvas = MakeCanvas();
        RectTransform* view = MakeRect("Scroll", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 800});
        view->GetGameObject()->AddComponent<Image>();
        scroll = view->GetGameObject()->AddComponent<ScrollRect>();
        scroll->SetHorizontal(false);
        scroll->SetInertia(false);
        content = MakeRect("Content", view, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 1600});
        scroll->SetContent(content);
        a = MakeCard("A", {0, 200}, 11);
        b = MakeCard("B", {0, -200}, 22);
        Frames(1);
    }

    DragObject* MakeCard(const char* name, Vector2 position, int cardId) {
        RectTransform* cell = MakeRect(name, content, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {200, 200});
        Image* face = MakeBox("Card", cell, {}, {200, 200});
        GameObject* go = face->GetGameObject();
        go->AddComponent<BoxCollider2D>()->SetSize({200, 200});
        auto* drag = go->AddComponent<DragObject>();
        drag->Reset();
        drag->Setup(cardId);
        AddTo(drag->DragEventSubject().Subscribe([this](const Report& r) { reports.push_back(r); }), drag);
        return drag;
    }

    // Frames until the hold lifts the card, at most `limit`.
    int FramesUntilLifted(DragObject* card, int limit) {
        for (int n = 1; n <= limit; ++n) {
            Frames(1);
            if (card->State() == DragState::DragStart) return n;
        }
        return -1;
    }
    void Lift(Vector2 at) {
        Down(at);
        Frames(10);
        ASSERT_EQ(a->State(), DragState::DragStart);
    }
    // Moves in steps of at most 20 px, a frame each.
    void MoveTo(Vector2 from, Vector2 to, int steps) {
        for (int i = 1; i <= steps; ++i) {
            Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            Frames(1);
        }
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    DragObject* a = nullptr;
    DragObject* b = nullptr;
    Reports reports;
};

TEST_F(DragObjectTest, AHoldOfPointTwelveSecondsLiftsTheCardOutOfItsCell) {
    Transform* home = a->GetTransform()->Parent();
    Down(kA);
    // 0.12 s is 7.2 frames: the press arrives in the first frame, the hold fires in the eighth or ninth.
    const int frames = FramesUntilLifted(a, 20);
    EXPECT_GE(frames, 8);
    EXPECT_LE(frames, 9);
    EXPECT_EQ(reports, (Reports{{DragEventKind::DragStart, 11}}));
    EXPECT_EQ(a->GetTransform()->Parent(), scroll->Viewport());
    EXPECT_NEAR(a->GetTransform()->LocalScale().x, DragObject::kLiftScale, 1e-4f);
    EXPECT_EQ(a->BoxCollider()->Size(), DragObject::kDragColliderSize);
    const Vector3 lifted = a->GetTransform()->Position();

    // Released without moving: back home, scale and trigger area as at start.
    Up(kA);
    Frames(1);
    EXPECT_EQ(reports, (Reports{{DragEventKind::DragStart, 11}, {DragEventKind::DropCancel, 11}}));
    EXPECT_EQ(a->GetTransform()->Parent(), home);
    EXPECT_NEAR((a->GetTransform()->Position() - lifted).Magnitude(), 0, 1e-3f);
    EXPECT_NEAR(a->GetTransform()->LocalScale().x, 1, 1e-4f);
    EXPECT_EQ(a->BoxCollider()->Size(), (Vector2{200, 200}));
    EXPECT_EQ(a->State(), DragState::DragPrepare);
}

TEST_F(DragObjectTest, AShortPressOnlyPlaysThePressScale) {
    Down(kA);
    Frames(4);
    EXPECT_GT(a->GetTransform()->LocalScale().x, 1.01f);  // the press tween is running
    Up(kA);
    Frames(20);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(a->State(), DragState::DragPrepare);
    EXPECT_NEAR(a->GetTransform()->LocalScale().x, 1, 1e-4f);

    // A second press's timer is not cut short by the first one's.
    Down(kA);
    Frames(3);
    Up(kA);
    Down(kA);
    const int frames = FramesUntilLifted(a, 20);
    EXPECT_GE(frames, 8);
    EXPECT_LE(frames, 9);
}

TEST_F(DragObjectTest, ASwipeBeforeTheHoldScrollsTheListInstead) {
    const float contentY = content->AnchoredPosition().y;
    Down(kA);
    Frames(1);
    MoveTo(kA, kA + Vector2{0, 60}, 3);  // 20 px a frame, well within 0.12 s
    EXPECT_EQ(a->State(), DragState::DragCancel);
    EXPECT_TRUE(scroll->IsDragging());
    EXPECT_GT(content->AnchoredPosition().y, contentY + 20);  // the content follows the finger
    Frames(20);                                               // the hold timer fires and is ignored
    Up(kA + Vector2{0, 60});
    Frames(1);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(a->GetTransform()->Parent(), content->GetTransform()->GetChild(0));
}

TEST_F(DragObjectTest, AMoveUnderTenPixelsKeepsTheHold) {
    Down(kA);
    Frames(1);
    Move(kA + Vector2{9, -9});
    EXPECT_GT(FramesUntilLifted(a, 20), 0);
    EXPECT_EQ(reports, (Reports{{DragEventKind::DragStart, 11}}));
}

TEST_F(DragObjectTest, ALiftedCardFollowsThePointerAndDropsOnTheOtherCard) {
    Lift(kA);
    const Vector3 start = a->GetTransform()->Position();
    MoveTo(kA, kB, 20);
    // The card keeps the offset at which it was grabbed: its centre is under the pointer.
    EXPECT_EQ(a->State(), DragState::Dragging);
    const Vector3 onB = a->GetTransform()->Position();
    EXPECT_NEAR(onB.x, b->GetTransform()->Position().x, 0.5f);
    EXPECT_NEAR(onB.y, b->GetTransform()->Position().y, 0.5f);
    EXPECT_EQ(a->DropTarget(), b);

    Up(kB);
    Frames(1);
    // The target hears first.
    EXPECT_EQ(reports,
              (Reports{{DragEventKind::DragStart, 11}, {DragEventKind::Dropped, 11}, {DragEventKind::Drop, 11}}));
    EXPECT_NEAR((a->GetTransform()->Position() - start).Magnitude(), 0, 1e-3f);
    EXPECT_EQ(a->DropTarget(), nullptr);
    EXPECT_EQ(a->State(), DragState::DragPrepare);
    EXPECT_NEAR(a->GetTransform()->LocalScale().x, 1, 1e-4f);
}

TEST_F(DragObjectTest, ADropAwayFromEveryCardIsCancelled) {
    Lift(kA);
    MoveTo(kA, kB, 20);
    ASSERT_EQ(a->DropTarget(), b);
    MoveTo(kB, kB + Vector2{300, 0}, 15);  // off B again: the exit clears the target
    EXPECT_EQ(a->DropTarget(), nullptr);
    Up(kB + Vector2{300, 0});
    Frames(1);
    EXPECT_EQ(reports, (Reports{{DragEventKind::DragStart, 11}, {DragEventKind::DropCancel, 11}}));
}

TEST_F(DragObjectTest, LeavingAnyColliderForgetsTheTarget) {
    // A plain trigger area (no drag object) overlapping B's lower half.
    RectTransform* plain = MakeRect("Plain", content, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -300}, {200, 60});
    plain->GetGameObject()->AddComponent<BoxCollider2D>()->SetSize({200, 60});
    Lift(kA);
    MoveTo(kA, kB + Vector2{0, -80}, 20);  // over B and the plain area
    EXPECT_EQ(a->DropTarget(), b);
    MoveTo(kB + Vector2{0, -80}, kB, 5);  // leaves the plain area, still over B
    EXPECT_EQ(a->DropTarget(), nullptr);
    Up(kB);
    Frames(1);
    EXPECT_EQ(reports.back(), (Report{DragEventKind::DropCancel, 11}));
}

TEST_F(DragObjectTest, ASwitchedOffTriggerAreaIsNoTarget) {
    b->SetColliderActive(false);
    Lift(kA);
    MoveTo(kA, kB, 20);
    EXPECT_EQ(a->DropTarget(), nullptr);
    b->SetColliderActive(true);
    Frames(2);
    EXPECT_EQ(a->DropTarget(), b);
}

}  // namespace
