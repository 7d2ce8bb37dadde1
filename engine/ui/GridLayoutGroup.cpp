/*
 * Measures and places children in a grid of equal cells. The two Calculate methods report the
 * group's size to the layout system, and SetCells then writes positions and sizes one axis at a
 * time. GridSize is shared by the height calculation and the placement. With the flexible
 * constraint it reads the group's current width, so that width has to be settled before the
 * vertical pass.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"

namespace Engine {

namespace {
// Rounds up, so a part-filled line counts as a line: 7 children in lines of 3 give (7 + 2) / 3 =
// 3.
int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : a;
}
}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int n = static_cast<int>(RectChildren().size());
    int minColumns = 1;
    int preferredColumns = 1;
    if (_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = _constraintCount;
    } else if (_constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = std::max(1, CeilDiv(n, _constraintCount));
    } else {
        // Aims at a roughly square grid: 7 children prefer 3 columns, while the minimum stays at
        // 1.
        preferredColumns = std::max(1, Mathf::CeilToInt(std::sqrt(static_cast<double>(n))));
    }
    const float padding = Padding().Horizontal();
    // There is one gap fewer than columns: 3 cells of 100 with spacing 10 take 330 - 10 = 320,
    // plus padding.
    auto width = [&](int columns) { return padding + (_cellSize.x + _spacing.x) * columns - _spacing.x; };
    SetLayoutInputForAxis(width(minColumns), width(preferredColumns), -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int columns = 1;
    int rows = 1;
    GridSize(columns, rows);
    const float height = Padding().Vertical() + (_cellSize.y + _spacing.y) * rows - _spacing.y;
    SetLayoutInputForAxis(height, height, -1.0f, 1);
}

void GridLayoutGroup::GridSize(int& columns, int& rows) const {
    const int n = static_cast<int>(RectChildren().size());
    if (_constraint == Constraint::FixedColumnCount) {
        columns = _constraintCount;
        rows = std::max(1, CeilDiv(n, columns));
    } else if (_constraint == Constraint::FixedRowCount) {
        rows = _constraintCount;
        columns = std::max(1, CeilDiv(n, rows));
    } else {
        const RectTransform* rt = GetRectTransform();
        const float width = rt ? rt->GetRect().width : 0.0f;
        const float step = _cellSize.x + _spacing.x;
        // Adding one spacing to the width makes up for the last column having no gap after it: 320
        // wide with cells of 100 and spacing 10 gives 330 / 110 = 3. The small extra keeps
        // rounding from losing a column that fits exactly, and a step of zero or less falls back
        // to one column instead of dividing by it.
        columns = step > 0 ? Mathf::FloorToInt((width - Padding().Horizontal() + _spacing.x + 0.001f) / step) : 1;
        columns = std::max(1, columns);
        rows = std::max(1, CeilDiv(n, columns));
    }
    if (n > 0) {
        // Fewer children than columns narrow the grid, so 3 children under a fixed count of 5 use
        // 3 columns.
        columns = std::min(columns, std::max(1, n));
    }
}

void GridLayoutGroup::SetCells(int axis) {
    const auto& children = RectChildren();
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    int columns = 1;
    int rows = 1;
    GridSize(columns, rows);
    // Cells along the start axis before wrapping.
    const int perLine = _startAxis == StartAxis::Horizontal ? columns : rows;
    // The block is aligned by the cells in use. Filling downwards, 5 children in a flexible grid
    // of 4 columns get 2 rows and occupy only 3 columns, so the block is 3 wide.
    const int usedColumns = _startAxis == StartAxis::Horizontal ? std::min(columns, n) : CeilDiv(n, rows);
    const int usedRows = _startAxis == StartAxis::Horizontal ? CeilDiv(n, columns) : std::min(rows, n);
    const float blockWidth = usedColumns * (_cellSize.x + _spacing.x) - _spacing.x;
    const float blockHeight = usedRows * (_cellSize.y + _spacing.y) - _spacing.y;
    const float startX = GetStartOffset(0, blockWidth);
    const float startY = GetStartOffset(1, blockHeight);
    const bool fromRight = _startCorner == Corner::UpperRight || _startCorner == Corner::LowerRight;
    const bool fromBottom = _startCorner == Corner::LowerLeft || _startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int column = _startAxis == StartAxis::Horizontal ? i % perLine : i / perLine;
        int row = _startAxis == StartAxis::Horizontal ? i / perLine : i % perLine;
        // Starting from the right or bottom mirrors the index within the used cells: of 3 columns,
        // column 0 becomes 2.
        if (fromRight) column = usedColumns - 1 - column;
        if (fromBottom) row = usedRows - 1 - row;
        if (axis == 0)
            SetChildAlongAxis(children[static_cast<size_t>(i)], 0, startX + (_cellSize.x + _spacing.x) * column,
                              _cellSize.x);
        else
            SetChildAlongAxis(children[static_cast<size_t>(i)], 1, startY + (_cellSize.y + _spacing.y) * row,
                              _cellSize.y);
    }
}

}  // namespace Engine
