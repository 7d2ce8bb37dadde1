/*
 * Builds layout groups and size fitters on a canvas, runs one frame or an immediate rebuild, and
 * compares the resulting rects with sums worked out by hand. Placement turns a child's pivot-based
 * position into left and top distances from its group's corner, and ExpectPlacement compares those
 * with the expected numbers. Expected values therefore read like a page, with y growing downward,
 * although the UI itself has y growing upward.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

using namespace Engine;

namespace {

class LayoutGroupTest : public Testing::UiFixture {
protected:
    LayoutGroupTest() { canvas = MakeCanvas(); }

    // The child's left and top edges measured from the group's top-left corner, and its size.
    static Rect Placement(const RectTransform* group, const RectTransform* child) {
        // Rects are relative to their own pivot, and the child's position is added to bring its
        // edges into the group's space. For B in the 1000 x 200 row, the group's left is -500 and
        // its top 100; B's pivot is its top-left corner at (-370, 95), giving left 130 and top 5.
        const Rect g = group->GetRect();
        const Rect c = child->GetRect();
        const Vector3 p = child->LocalPosition();
        return {p.x + c.x - g.x, g.YMax() - (p.y + c.YMax()), c.width, c.height};
    }

    static std::shared_ptr<Sprite> SpriteOfSize(int w, int h) {
        // Four bytes per pixel, all 255. The content is irrelevant; the tests need the pixel size,
        // which an Image reports as its preferred size.
        return Sprite::Create(Texture::FromPixels(w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4), 255)));
    }

    Canvas* canvas = nullptr;
};

void ExpectPlacement(Rect actual, Rect expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f) << "left";
    EXPECT_NEAR(actual.y, expected.y, 0.01f) << "top";
    EXPECT_NEAR(actual.width, expected.width, 0.01f) << "width";
    EXPECT_NEAR(actual.height, expected.height, 0.01f) << "height";
}

TEST_F(LayoutGroupTest, HorizontalGroupPlacesChildrenInSiblingOrderAndFitsItsWidth) {
    RectTransform* group = MakeRect("Row", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {1000, 200});
    auto* h = group->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    h->SetSpacing(20);
    // The order is left, right, top, bottom, so the first child starts 10 from the left and 5 from
    // the top.
    h->SetPadding({10, 0, 5, 0});
    h->SetChildControlWidth(false);
    h->SetChildControlHeight(false);
    h->SetChildForceExpandWidth(false);
    h->SetChildForceExpandHeight(false);
    // The three visible children have different pivots, so a group that placed pivots instead of
    // edges would miss the expected positions.
    RectTransform* a = MakeRect("A", group, {}, {}, {0.5f, 0.5f}, {}, {100, 50});
    RectTransform* b = MakeRect("B", group, {}, {}, {0, 1}, {}, {200, 80});
    // An inactive child must take neither room nor spacing; if it counted, C would start at 350 +
    // 999 + 20 = 1369.
    RectTransform* hidden = MakeRect("Hidden", group, {}, {}, {}, {}, {999, 999});
    hidden->GetGameObject()->SetActive(false);
    RectTransform* c = MakeRect("C", group, {}, {}, {1, 0}, {}, {50, 50});
    Frames(1);

    // Each left edge is the previous one plus that child's width and the spacing: 10, then 10 +
    // 100 + 20 = 130, then 130 + 200 + 20 = 350.
    ExpectPlacement(Placement(group, a), {10, 5, 100, 50});
    ExpectPlacement(Placement(group, b), {130, 5, 200, 80});
    ExpectPlacement(Placement(group, c), {350, 5, 50, 50});

    auto* fitter = group->GetGameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    // The order becomes C, A, B, so A now starts at 10 + 50 + 20 = 80. The fitted width of 400 has
    // no spacing after the last child.
    c->SetSiblingIndex(0);
    Frames(1);
    EXPECT_NEAR(group->GetRect().width, 10 + 50 + 20 + 100 + 20 + 200, 0.01f);
    ExpectPlacement(Placement(group, c), {10, 5, 50, 50});
    ExpectPlacement(Placement(group, a), {80, 5, 100, 50});
}

TEST_F(LayoutGroupTest, ControlledChildrenTakePreferredSizesAndExpandAcross) {
    RectTransform* column = MakeRect("Column", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 1}, {}, {300, 10});
    auto* v = column->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    v->SetSpacing(8);
    v->SetPadding({10, 10, 0, 0});
    // Only the height expansion is switched off. The expected sizes rely on the group's defaults
    // for the rest: it controls both axes and stretches children across, to 300 - 10 - 10 = 280
    // wide.
    v->SetChildForceExpandHeight(false);
    column->GetGameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    // The 1 x 1 size is a placeholder that the group must replace, so a child left uncontrolled
    // shows up at once.
    Image* first = MakeBox("First", column, {}, {1, 1});
    first->SetSprite(SpriteOfSize(100, 40));
    Image* second = MakeBox("Second", column, {}, {1, 1});
    second->SetSprite(SpriteOfSize(50, 60));
    Frames(1);

    EXPECT_NEAR(column->GetRect().height, 40 + 8 + 60, 0.01f);
    ExpectPlacement(Placement(column, first->GetRectTransform()), {10, 0, 280, 40});
    ExpectPlacement(Placement(column, second->GetRectTransform()), {10, 48, 280, 60});
}

TEST_F(LayoutGroupTest, NestedGroupsReportSizesUpward) {
    // A column of two rows; each row is as high as its tallest box, and the column as high as both rows.
    RectTransform* column = MakeRect("Column", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {600, 10});
    auto* v = column->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    v->SetChildForceExpandHeight(false);
    column->GetGameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(
        ContentSizeFitter::FitMode::PreferredSize);
    const float heights[2][2] = {{30, 70}, {45, 20}};
    RectTransform* rows[2];
    for (int r = 0; r < 2; ++r) {
        // Rows start with no size: their width comes from the column and their height from their
        // boxes.
        rows[r] = MakeRect("Row", column, {}, {}, {0.5f, 0.5f}, {}, {0, 0});
        auto* h = rows[r]->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
        h->SetChildControlWidth(false);
        h->SetChildControlHeight(false);
        for (float height : heights[r]) MakeRect("Box", rows[r], {}, {}, {0.5f, 0.5f}, {}, {50, height});
    }
    // A single frame has to carry sizes from boxes to rows to column, so inner preferred sizes
    // must be known before the outer ones are worked out.
    Frames(1);
    EXPECT_NEAR(rows[0]->GetRect().height, 70, 0.01f);
    EXPECT_NEAR(rows[1]->GetRect().height, 45, 0.01f);
    // No spacing is set, so the column is 70 + 45 = 115 high and the second row starts at 70.
    EXPECT_NEAR(column->GetRect().height, 115, 0.01f);
    ExpectPlacement(Placement(column, rows[1]), {0, 70, 600, 45});
}

TEST_F(LayoutGroupTest, GridFillsRowsOfAFixedColumnCount) {
    RectTransform* grid = MakeRect("Grid", canvas, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {}, {400, 10});
    auto* g = grid->GetGameObject()->AddComponent<GridLayoutGroup>();
    g->SetCellSize({100, 150});
    g->SetSpacing({10, 20});
    g->SetConstraint(GridLayoutGroup::Constraint::FixedColumnCount);
    g->SetConstraintCount(3);
    grid->GetGameObject()->AddComponent<ContentSizeFitter>()->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);
    std::vector<RectTransform*> cells;
    // Seven cells in three columns make rows of 3, 3 and 1; the partly filled last row still
    // counts at full height. Their own 1 x 1 size gives way to the cell size.
    for (int i = 0; i < 7; ++i) cells.push_back(MakeRect("Cell", grid, {}, {}, {0.5f, 0.5f}, {}, {1, 1}));
    Frames(1);

    EXPECT_NEAR(grid->GetRect().height, 3 * 150 + 2 * 20, 0.01f);
    ExpectPlacement(Placement(grid, cells[0]), {0, 0, 100, 150});
    ExpectPlacement(Placement(grid, cells[2]), {220, 0, 100, 150});
    // Index 4 is row 1, column 1, counted from zero: left 1 * (100 + 10) = 110, top 1 * (150 + 20)
    // = 170.
    ExpectPlacement(Placement(grid, cells[4]), {110, 170, 100, 150});
    ExpectPlacement(Placement(grid, cells[6]), {0, 340, 100, 150});
}

TEST_F(LayoutGroupTest, ImmediateRebuildSizesAFitterWithoutAFrame) {
    RectTransform* label = MakeRect("Label", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {}, {10, 10});
    auto* text = label->GetGameObject()->AddComponent<Text>();
    text->SetFontSize(40);
    text->SetText("Selling price 120");
    auto* fitter = label->GetGameObject()->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::PreferredSize);
    fitter->SetVerticalFit(ContentSizeFitter::FitMode::PreferredSize);

    // No frame runs in this test, so the sizes read below can come only from this call.
    LayoutRebuilder::ForceRebuildLayoutImmediate(label);
    const float oneLine = text->GetFont()->LineHeight(40, false);
    EXPECT_NEAR(label->GetRect().width, text->GetFont()->MeasureWidth("Selling price 120", 40, false), 0.01f);
    EXPECT_NEAR(label->GetRect().height, oneLine, 0.01f);

    // Wrapped at a fixed width the same text takes two lines.
    fitter->SetHorizontalFit(ContentSizeFitter::FitMode::Unconstrained);
    // The horizontal fit has to be off by now, or the rebuild would widen the label to one line
    // again. The height of 10 is a placeholder that the vertical fit, still on, replaces.
    label->SetSizeDelta({label->GetRect().width * 0.7f, 10});
    LayoutRebuilder::ForceRebuildLayoutImmediate(label);
    EXPECT_NEAR(label->GetRect().height, 2 * oneLine, 0.01f);
    EXPECT_EQ(text->Layout().lineCount, 2);
}

}  // namespace
