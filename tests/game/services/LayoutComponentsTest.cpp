/*
 * Builds small panels on a canvas, runs one layout helper on them and reads back the anchors,
 * offsets, sizes, scales or texts it leaves. The fixture's canvas and panel maker give the tests a
 * known starting state, so a changed value can be told from an untouched one. Screen size and safe
 * area are global settings written before the component acts, and a frame is run where the
 * component does its work in the frame loop. Several tests end with a missing part, such as no
 * canvas, no fitter or no button, which must change nothing.
 */
#include <gtest/gtest.h>

#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIParticle.h"
#include "engine/ui/UiFixture.h"
#include "game/services/ButtonView.h"
#include "game/services/CanvasSafeAreaAdjuster.h"
#include "game/services/CanvasSplitter.h"
#include "game/services/LayoutRebuildUtil.h"
#include "game/services/UIParticleScaler.h"

namespace {

using Engine::Rect;
using Engine::Vector2;

class LayoutComponentsTest : public Testing::UiFixture {
protected:
    // The anchors at 0.2 and 0.8 and the size delta of 10 are marks: later checks read them back
    // to prove that a helper left a panel alone.
    Engine::RectTransform* Panel(const char* name) {
        return MakeRect(name, canvas, {0.2f, 0.2f}, {0.8f, 0.8f}, {0.5f, 0.5f}, {}, {10, 10});
    }
    Engine::Canvas* canvas = MakeCanvas();
};

void ExpectVec(Vector2 got, Vector2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-5f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-5f) << what;
}

TEST_F(LayoutComponentsTest, TheSafeAreaAdjusterFitsThreeScreenShapes) {
    // Expected anchors are the safe area's edges divided by the screen size. For the notched phone
    // the safe rect runs from y = 102 to 102 + 2289 = 2391, giving 102/2532 = 0.040 and 2391/2532
    // = 0.944.
    struct Case {
        const char* shape;
        int width, height;
        Rect safe;
        Vector2 min, max;
    };
    const Case cases[] = {
        {"no cut-outs", 1080, 1920, {0, 0, 1080, 1920}, {0, 0}, {1, 1}},
        {"tall phone with a notch and a home bar",
         1170,
         2532,
         {0, 102, 1170, 2532 - 102 - 141},
         {0, 102.0f / 2532},
         {1, (2532 - 141) / 2532.0f}},
        {"landscape with side cut-outs",
         2400,
         1080,
         {132, 63, 2400 - 264, 1080 - 63},
         {132.0f / 2400, 63.0f / 1080},
         {(2400 - 132) / 2400.0f, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        Engine::Screen::SetResolution(c.width, c.height);
        Engine::Screen::SetSafeArea(c.safe);
        // A new panel per case starts at 0.2 to 0.8, so even the shape without cut-outs shows that
        // the anchors were written.
        Engine::RectTransform* rect = Panel("Safe");
        rect->GetGameObject()->AddComponent<CanvasSafeAreaAdjuster>();
        Frames(1);
        ExpectVec(rect->AnchorMin(), c.min, "min anchor");
        ExpectVec(rect->AnchorMax(), c.max, "max anchor");
        ExpectVec(rect->SizeDelta(), {0, 0}, "size delta");
    }
    // A screen without pixels leaves the rect as the scene has it.
    Engine::RectTransform* rect = Panel("Unchanged");
    // Calls Fit directly with a width of 0, which must be caught before anything is divided by it.
    CanvasSafeAreaAdjuster::Fit(*rect, {0, 0, 100, 100}, 0, 100);
    ExpectVec(rect->AnchorMin(), {0.2f, 0.2f}, "min anchor");
    ExpectVec(rect->SizeDelta(), {10, 10}, "size delta");
}

TEST_F(LayoutComponentsTest, TheSplitterDividesTheSafeAreaAndSkipsIncompletePairs) {
    // The expected 0.525 is 1 - 0.5 * 1900 / 2000: the upper panel's share of the safe height,
    // taken down from the screen's top edge. The middle of the safe area below would be (40 + 950)
    // / 2000 = 0.495.
    EXPECT_FLOAT_EQ(CanvasSplitter::Boundary(1900.0f, 0.5f, 2000.0f), 0.525f);
    Engine::Screen::SetResolution(1000, 2000);
    Engine::Screen::SetSafeArea({0, 40, 1000, 1900});
    Engine::RectTransform* top = Panel("Top");
    Engine::RectTransform* bottom = Panel("Bottom");
    Engine::RectTransform* plainTop = Panel("PlainTop");
    Engine::RectTransform* plainBottom = Panel("PlainBottom");
    Engine::RectTransform* lonely = Panel("Lonely");
    Engine::GameObject* go = Engine::GameObject::Create("Splitter");
    // The split happens on activation, so the object stays inactive until its pairs are set.
    go->SetActive(false);
    auto* splitter = go->AddComponent<CanvasSplitter>();
    // The incomplete pair comes first: if it ended the loop instead of being skipped, the two
    // complete pairs would keep their starting anchors. The flag decides whether a pair's outer
    // edges stop at the safe area or reach the screen's edge.
    splitter->SetSplitParams({{lonely, nullptr, true}, {top, bottom, true}, {plainTop, plainBottom, false}});
    go->SetActive(true);  // created: split

    ExpectVec(top->AnchorMin(), {0, 0.525f}, "top min");
    ExpectVec(top->AnchorMax(), {1, 1940.0f / 2000}, "top max inside the safe area");
    ExpectVec(top->OffsetMax(), {0, 0}, "top max offset");
    ExpectVec(bottom->AnchorMin(), {0, 40.0f / 2000}, "bottom min inside the safe area");
    ExpectVec(bottom->AnchorMax(), {1, 0.525f}, "bottom max");
    ExpectVec(plainTop->AnchorMax(), {1, 1}, "to the screen's edge");
    ExpectVec(plainBottom->AnchorMin(), {0, 0}, "to the screen's edge");
    ExpectVec(lonely->AnchorMin(), {0.2f, 0.2f}, "a pair without its bottom panel is skipped");
}

TEST_F(LayoutComponentsTest, RebuildAllLaysOutTheFittersOrNothingWithoutOne) {
    Engine::RectTransform* root = Panel("Root");
    auto* row = root->GetGameObject()->AddComponent<Engine::HorizontalLayoutGroup>();
    // With width control and expansion off, the row only positions its children, so a change in
    // the label's width can come only from its fitter.
    row->SetChildControlWidth(false);
    row->SetChildForceExpandWidth(false);
    // The x of 500 is a mark that a layout pass of the row would overwrite.
    Engine::RectTransform* first = MakeRect("First", root, {0, 0}, {0, 0}, {0.5f, 0.5f}, {500, 0}, {40, 40});
    Engine::RectTransform* label = MakeRect("Label", root, {0, 0}, {0, 0}, {0.5f, 0.5f}, {500, 0}, {10, 40});
    auto* text = label->GetGameObject()->AddComponent<Engine::Text>();
    text->SetText("A caption that is wider than ten units");

    LayoutRebuildUtil::RebuildAll(root);
    EXPECT_FLOAT_EQ(first->AnchoredPosition().x, 500.0f) << "no fitter: nothing rebuilt, not even the root";

    auto* fitter = label->GetGameObject()->AddComponent<Engine::ContentSizeFitter>();
    fitter->SetHorizontalFit(Engine::ContentSizeFitter::FitMode::PreferredSize);
    LayoutRebuildUtil::RebuildAll(root);
    // Order matters here: the label has to take its text's width before the row is laid out, or
    // the row would be placed using the old width of 10.
    EXPECT_GT(label->SizeDelta().x, 10.0f) << "the fitter took its text's width";
    EXPECT_NE(first->AnchoredPosition().x, 500.0f) << "then the root laid its row out";
    LayoutRebuildUtil::RebuildAll(nullptr);
}

TEST_F(LayoutComponentsTest, TheParticleScalerUndoesTheCanvasScale) {
    Engine::Screen::SetResolution(540, 960);
    // The canvas was created before the resolution changed, so it gets a frame to take up its new
    // scale.
    Frames(1);
    Engine::RectTransform* rect = Panel("Sparks");
    auto* particle = rect->GetGameObject()->AddComponent<Engine::UIParticle>();
    auto* scaler = rect->GetGameObject()->AddComponent<UIParticleScaler>();
    // No particle is handed over here, so Reset has to find the one on the scaler's own object.
    scaler->Reset();
    Frames(1);
    EXPECT_FLOAT_EQ(particle->Scale(), 1.0f / canvas->GetTransform()->LocalScale().x);
    EXPECT_FLOAT_EQ(particle->Scale(), 2.0f) << "a 540-wide screen halves the 1080 canvas";

    // Outside any canvas nothing happens.
    Engine::GameObject* loose = Engine::GameObject::Create("Loose");
    auto* looseParticle = loose->AddComponent<Engine::UIParticle>();
    // The particle is set by hand, which leaves the canvas as the only thing missing.
    loose->AddComponent<UIParticleScaler>()->SetUIParticle(looseParticle);
    Frames(1);
    EXPECT_FLOAT_EQ(looseParticle->Scale(), 1.0f);
}

TEST_F(LayoutComponentsTest, AButtonViewToleratesMissingPartsAndLabelsOutsideItsList) {
    Engine::Image* face = MakeBox("Face", canvas, {}, {200, 100});
    auto* button = face->GetGameObject()->AddComponent<Engine::Button>();
    Engine::RectTransform* l0 = MakeRect("Caption", face, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    Engine::RectTransform* l1 = MakeRect("Price", face, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    l0->GetGameObject()->AddComponent<Engine::Text>()->SetText("a");
    l1->GetGameObject()->AddComponent<Engine::Text>()->SetText("b");
    auto* view = face->GetGameObject()->AddComponent<ButtonView>();
    // Reset gathers the button and the labels, in child order as the indexed calls below show: 0
    // is the caption and 1 the price.
    view->Reset();
    EXPECT_EQ(view->GetButton(), button);

    view->SetButtonText("OK");
    view->SetButtonText(1, "100");
    view->SetButtonText(2, "no third label");
    view->SetButtonText(-1, "nor a negative one");
    EXPECT_EQ(l0->GetGameObject()->GetComponent<Engine::Text>()->GetText(), "OK");
    EXPECT_EQ(l1->GetGameObject()->GetComponent<Engine::Text>()->GetText(), "100");

    view->SetInteractable(false);  // no mask: nothing
    EXPECT_TRUE(button->Interactable());
    view->SetButtonImageEnabled(false);
    EXPECT_FALSE(face->Enabled());
    view->SetActive(false);
    EXPECT_FALSE(face->GetGameObject()->ActiveSelf());

    // Reset is not called on this view and it has no button, image or labels. Even its click event
    // must accept a listener, and none of the setters may raise a click.
    auto* bare = Engine::GameObject::CreateUI("Bare", canvas->GetTransform())->AddComponent<ButtonView>();
    int clicks = 0;
    bare->onClick().AddListener([&] { ++clicks; });
    bare->SetInteractable(false);
    bare->SetButtonImageEnabled(false);
    bare->SetButtonText(0, "x");
    Frames(1);
    EXPECT_EQ(clicks, 0);
}

}  // namespace
