/*
 * Builds a small UI scene once per table entry, lets it settle over a few frames, applies a single
 * change, and checks positions or sizes two frames later. The expected numbers come from the
 * geometry Build sets up, so changing a size or the spacing there shifts the results in the table
 * and the baseline check in the loop. The canvas is shared by all the cases, so the loop destroys
 * what it built before the next case starts.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Engine;

namespace {

// The layout pass runs only after a change it can see: every kind of change must still be laid out by the next
// frame, after frames in which nothing changed.
class LayoutDirtyTest : public Testing::UiFixture {
protected:
    // Plain non-owning pointers: after a case destroys an object, the pointer to it must not be
    // used again.
    struct Scene {
        RectTransform* panel;
        RectTransform* column;
        VerticalLayoutGroup* group;
        RectTransform* a;
        RectTransform* b;
        RectTransform* c;
        Text* label;
    };

    // A 400 x 400 panel; a column stretched over it stacks A, B and C (50 high, 10 apart, as wide as the column);
    // a label beside it fits its text's width.
    Scene Build() {
        Scene s{};
        s.panel = MakeRect("Panel", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {400, 400});
        // Stretched anchors with a zero size delta give the column exactly the panel's size, which
        // is how a panel resize reaches A, B and C.
        s.column = MakeRect("Column", s.panel, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {0, 0});
        s.group = s.column->GetGameObject()->AddComponent<VerticalLayoutGroup>();
        s.group->SetSpacing(10);
        s.group->SetChildControlWidth(true);
        // Heights stay with the children, so a new size delta on A moves B down.
        s.group->SetChildControlHeight(false);
        s.group->SetChildForceExpandWidth(true);
        s.group->SetChildForceExpandHeight(false);
        s.a = MakeRect("A", s.column, {}, {}, {0.5f, 0.5f}, {}, {100, 50});
        s.b = MakeRect("B", s.column, {}, {}, {0.5f, 0.5f}, {}, {100, 50});
        s.c = MakeRect("C", s.column, {}, {}, {0.5f, 0.5f}, {}, {100, 50});
        RectTransform* label = MakeRect("Label", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -300}, {10, 60});
        s.label = label->GetGameObject()->AddComponent<Text>();
        s.label->SetText("Hi");
        label->GetGameObject()->AddComponent<ContentSizeFitter>()->SetHorizontalFit(
            ContentSizeFitter::FitMode::PreferredSize);
        return s;
    }

    // The child's top edge below the column's top.
    static float Top(const Scene& s, const RectTransform* child) {
        // Both edges are in the column's local space with y up. When settled, the column's top is
        // at 200 and B's centre at 115 with its top 25 above, so B gives 200 - (115 + 25) = 60.
        const Rect g = s.column->GetRect();
        return g.YMax() - (child->LocalPosition().y + child->GetRect().YMax());
    }

    Canvas* canvas = MakeCanvas();
};

TEST_F(LayoutDirtyTest, EveryKindOfChangeIsLaidOutAfterQuietFrames) {
    struct Case {
        const char* name;
        std::function<void(Scene&)> change;
        std::function<void(const Scene&)> check;
    };
    // Tops add up the heights and gaps above a child: spacing 30 puts B at 50 + 30 = 80, and with
    // A gone B starts at 0.
    const Case cases[] = {
        {"group setting", [](Scene& s) { s.group->SetSpacing(30); },
         [](const Scene& s) { EXPECT_NEAR(Top(s, s.b), 80, 0.01f); }},
        {"child deactivated", [](Scene& s) { s.a->GetGameObject()->SetActive(false); },
         [](const Scene& s) { EXPECT_NEAR(Top(s, s.b), 0, 0.01f); }},
        {"child added",
         [](Scene& s) {
             // D replaces C in the scene so that the check can measure it; C still stands above
             // it, giving 3 * (50 + 10) = 180.
             s.c = MakeRect("D", s.column, {}, {}, {0.5f, 0.5f}, {}, {100, 50});
         },
         [](const Scene& s) { EXPECT_NEAR(Top(s, s.c), 180, 0.01f); }},
        {"child destroyed", [](Scene& s) { Object::Destroy(s.a->GetGameObject()); },
         [](const Scene& s) { EXPECT_NEAR(Top(s, s.b), 0, 0.01f); }},
        {"sibling order", [](Scene& s) { s.c->SetAsFirstSibling(); },
         [](const Scene& s) { EXPECT_NEAR(Top(s, s.c), 0, 0.01f); }},
        {"child moved by hand",
         [](Scene& s) {
             // The group owns its children's positions, so B must return to 60.
             s.b->SetAnchoredPosition({500, 500});
         },
         [](const Scene& s) { EXPECT_NEAR(Top(s, s.b), 60, 0.01f); }},
        {"child resized",
         [](Scene& s) {
             s.a->SetSizeDelta({100, 100});
         },
         [](const Scene& s) { EXPECT_NEAR(Top(s, s.b), 110, 0.01f); }},
        {"ancestor resized",
         [](Scene& s) {
             // Neither the column nor its children are touched directly here; the new width has to
             // travel down through the anchors.
             s.panel->SetSizeDelta({600, 400});
         },
         [](const Scene& s) { EXPECT_NEAR(s.a->GetRect().width, 600, 0.01f); }},
        {"fitted text changed", [](Scene& s) { s.label->SetText("A much longer label"); },
         [](const Scene& s) {
             EXPECT_NEAR(s.label->GetRectTransform()->GetRect().width, s.label->PreferredWidth(), 0.01f);
             EXPECT_GT(s.label->GetRectTransform()->GetRect().width, 100);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s = Build();
        Frames(3);
        // Confirms the starting layout first, so a later failure points to the change and not to
        // the setup.
        EXPECT_NEAR(Top(s, s.b), 60, 0.01f);
        EXPECT_NEAR(s.a->GetRect().width, 400, 0.01f);
        c.change(s);
        Frames(2);  // a destruction takes effect at the end of its frame
        c.check(s);
        // The panel takes the column and its children with it, but the label hangs directly on the
        // canvas and needs its own call.
        Object::Destroy(s.panel->GetGameObject());
        Object::Destroy(s.label->GetGameObject());
        Frames(1);
    }
}

}  // namespace
