/*
 * Checks the small parts of the card book one at a time on a bare canvas, without the book's
 * scene: the points gauge of a cell, a category tab, the HUD button's badge and the random start
 * of a looping animation. Each test builds its objects by hand, wires them through setters and
 * then changes a model or a view. Some effects are expected at once and others only after a number
 * of frames, so the Frames calls are part of what is being checked.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Text.h"
#include "game/cards/CardBookButtonModel.h"
#include "game/cards/CardBookButtonPresenter.h"
#include "game/cards/CardBookButtonView.h"
#include "game/cards/CardBookCardView.h"
#include "game/cards/CardBookModel.h"
#include "game/cards/CardBookTabInitParam.h"
#include "game/cards/CardBookTabModel.h"
#include "game/cards/CardBookTabPresenter.h"
#include "game/cards/CardBookTabView.h"
#include "game/cards/animationRandom.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

// A cell with a gauge bar 100 wide and its text.
struct GaugeCell {
    CardBookCardView* view = nullptr;
    Engine::RectTransform* gauge = nullptr;
    Engine::Text* text = nullptr;
};

class CardBookWidgetsTest : public Testing::UiFixture {
protected:
    // Hands the gauge and the text to the view before Setup is called. The tests then call
    // SetExpMax before SetExp, because the points are shown as a share of that maximum.
    GaugeCell MakeCell() {
        GaugeCell cell;
        Engine::Image* root = MakeBox("Cell", canvas, {}, {200, 300});
        cell.gauge = MakeBox("Gauge", root, {}, {100, 20})->GetRectTransform();
        cell.text = MakeRect("Text", root, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {200, 30})
                        ->GetGameObject()
                        ->AddComponent<Engine::Text>();
        cell.view = root->GetGameObject()->AddComponent<CardBookCardView>();
        cell.view->SetGaugeTransform(cell.gauge);
        cell.view->SetExpText(cell.text);
        cell.view->Setup({1, 1, 1}, nullptr);
        return cell;
    }

    // Set up after the base fixture has been constructed and before the test body runs, so
    // MakeCell can rely on it.
    Engine::Canvas* canvas = MakeCanvas();
};

TEST_F(CardBookWidgetsTest, TheGaugeSlidesInByTheShareOfTheNextRankAndShowsTheTopRank) {
    GaugeCell cell = MakeCell();
    constexpr float kWidth = 101.0f;  // the bar's width and one more, so that empty is fully out of view
    struct Case {
        int expMax;
        int exp;
        float x;
        const char* text;
    };
    // The bar is moved left by the share still missing: 2 of 3 points give -101 * (1 - 2/3), about
    // -33.7. In the large case 2000000000 points would be 2e12 thousandths, so the count stops at
    // 2147483647, which reads as 2147483 points and leaves the bar at about -100.9.
    const Case cases[] = {
        {3, 0, -kWidth, "0/3"},
        {3, 2, -kWidth / 3.0f, "2/3"},
        {3, 3, 0.0f, "3/3"},
        // Beyond the int range in thousandths: counted in float, the count stops at the largest int.
        {2000000000, 2000000000, -kWidth * (1.0f - static_cast<float>(INT_MAX) / 2e12f), "2147483/2000000000"},
        // A rank needing no points reads as a full gauge.
        {0, 0, 0.0f, "0/0"},
        {-1, 4, 0.0f, CardBookCardView::kTopRankLabel},
    };
    // One cell goes through all the cases in turn, so each must fully replace the text and
    // position left by the one before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        cell.view->SetExpMax(c.expMax);
        // With false the new value shows at once, so no frames pass before the checks.
        cell.view->SetExp(c.exp, false);
        EXPECT_NEAR(cell.gauge->LocalPosition().x, c.x, 1e-2f);
        EXPECT_EQ(cell.text->GetText(), c.text);
    }
    // The last case set 4 points, held as 4 * 1000. The counter takes them even where the text
    // shows the top rank label instead of a count.
    EXPECT_EQ(cell.view->ExpCounter().Target(), 4000);
}

TEST_F(CardBookWidgetsTest, AGainCountsUpOverAFewFramesInThousandths) {
    GaugeCell cell = MakeCell();
    cell.view->SetExpMax(2);
    cell.view->SetExp(0, false);
    // With true the count starts from the value shown, so the text still reads 0/2 right after the
    // call.
    cell.view->SetExp(1, true);
    EXPECT_EQ(cell.text->GetText(), "0/2");
    // After 5 frames the count must lie strictly between 0 and 1000, which neither a jump nor a
    // late start would satisfy. After 35 frames it must have stopped exactly at 1000.
    Frames(5);
    EXPECT_GT(cell.view->ExpCounter().Current(), 0);
    EXPECT_LT(cell.view->ExpCounter().Current(), 1000);
    Frames(30);
    EXPECT_EQ(cell.view->ExpCounter().Current(), 1000);
    EXPECT_EQ(cell.text->GetText(), "1/2");
    // Half of the points are missing, so the bar stands half of its 101 units to the left.
    EXPECT_NEAR(cell.gauge->LocalPosition().x, -101.0f / 2.0f, 1e-3f);
}

TEST_F(CardBookWidgetsTest, ATabTintsWhileSelectedEmitsItsIndexOnATapAndHidesItsBadge) {
    Engine::Image* tabImage = MakeBox("Tab", canvas, {}, {170, 118});
    tabImage->SetRaycastTarget(true);
    auto* button = tabImage->GetGameObject()->AddComponent<Engine::Button>();
    Engine::GameObject* badge = Engine::GameObject::CreateUI("Notice", tabImage->GetTransform());
    auto* view = tabImage->GetGameObject()->AddComponent<CardBookTabView>();
    view->SetTabImage(tabImage);
    view->SetButton(button);
    view->SetNoticeIcon(badge);
    // The model and the parameter carry the same index, 3, and that is the number a press has to
    // report.
    auto model = std::make_shared<CardBookTabModel>(3);
    auto param = std::make_shared<CardBookTabInitParam>(CardBookTabInitParam{3, canvas->GetTransform(), ""});
    CardBookTabPresenter presenter(view, model, param);
    Frames(1);
    EXPECT_EQ(tabImage->GetColor(), CardBookTabView::kUnselectedColor);
    EXPECT_FALSE(badge->ActiveSelf());
    model->SetSelected(true);
    EXPECT_EQ(tabImage->GetColor(), CardBookTabView::kSelectedColor);
    model->SetSelected(false);
    EXPECT_EQ(tabImage->GetColor(), CardBookTabView::kUnselectedColor);
    std::vector<int> clicked;
    // The handler writes to a local vector by reference, so the subscription is disposed of before
    // the test ends.
    auto sub = model->Clicked.Subscribe([&](const int& index) { clicked.push_back(index); });
    button->Press();
    EXPECT_EQ(clicked, std::vector<int>{3});
    sub->Dispose();
}

TEST_F(CardBookWidgetsTest, TheHudBadgeFollowsTheNoticeFromTheStartAndAButtonWithoutOneIsFine) {
    auto* view = MakeBox("CardBookButton", canvas, {}, {130, 130})->GetGameObject()->AddComponent<CardBookButtonView>();
    Engine::GameObject* mark = Engine::GameObject::CreateUI("Notice", view->GetTransform());
    view->SetNoticeObject(mark);
    auto book = std::make_shared<CardBookModel>();
    // Set before the presenter exists: the badge must take up the current value and not wait for
    // the next change.
    book->SetNotice(true);
    CardBookButtonPresenter presenter(view, std::make_shared<CardBookButtonModel>(), book);
    EXPECT_TRUE(mark->ActiveSelf());
    book->SetNotice(false);
    EXPECT_FALSE(mark->ActiveSelf());

    // This view gets no notice object. Both presenters follow the same book, so the change below
    // reaches the bare button too, and the first badge must still light up.
    auto* bare = MakeBox("Plain", canvas, {}, {130, 130})->GetGameObject()->AddComponent<CardBookButtonView>();
    CardBookButtonPresenter second(bare, std::make_shared<CardBookButtonModel>(), book);
    book->SetNotice(true);
    EXPECT_TRUE(mark->ActiveSelf());
}

// Two copies of a looping animation start at their own random points; one without the component at the start.
TEST_F(CardBookWidgetsTest, RandomStartPutsEachAnimationAtItsOwnPointOfTheCycle) {
    auto clip = std::make_shared<Engine::AnimationClip>("Bob", 1.0f, true);
    clip->SetCurve("", Engine::AnimatedProperty::LocalPositionY, {{0.0f, 0.0f}, {1.0f, 10.0f}});
    auto controller = std::make_shared<Engine::AnimatorController>("Bob");
    controller->AddState("Bob", clip);
    // A fixed seed makes the two start points the same on every run, so the comparison below
    // cannot fail by chance.
    Engine::Random::InitState(7);
    std::vector<Engine::Animator*> animators;
    for (int i = 0; i < 3; ++i) {
        Engine::GameObject* go = Engine::GameObject::Create("Bobber");
        auto* animator = go->AddComponent<Engine::Animator>();
        animator->SetController(controller);
        // The animator is assigned after the component has been added but before any frame runs.
        // The third object goes without the component and gives the undisturbed time to compare
        // with.
        if (i < 2) go->AddComponent<animationRandom>()->animator = animator;
        animators.push_back(animator);
    }
    Frames(2);
    const float a = animators[0]->GetCurrentAnimatorStateInfo(0).normalizedTime;
    const float b = animators[1]->GetCurrentAnimatorStateInfo(0).normalizedTime;
    const float plain = animators[2]->GetCurrentAnimatorStateInfo(0).normalizedTime;
    EXPECT_NE(a, b);
    EXPECT_GT(std::abs(a - plain), 1e-3f);
    // Two frames at 60 per second are about 0.03 of the one-second clip, so an animation left
    // alone is still near its start.
    EXPECT_LT(plain, 0.1f);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);
}

}  // namespace
