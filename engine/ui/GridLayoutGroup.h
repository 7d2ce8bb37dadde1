#pragma once

#include "engine/ui/LayoutGroup.h"

namespace Engine {

// Arranges the children in cells of one size, filling rows (or columns) from a start corner. The cell count per
// row follows the constraint: a fixed column count, a fixed row count, or as many as fit the width.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    GridLayoutGroup() = default;
    GridLayoutGroup(const GridLayoutGroup& other) = default;

    Vector2 CellSize() const { return _cellSize; }
    void SetCellSize(Vector2 size) {
        _cellSize = size;
        Transform::TouchLayout();
    }
    Vector2 Spacing() const { return _spacing; }
    void SetSpacing(Vector2 spacing) {
        _spacing = spacing;
        Transform::TouchLayout();
    }
    Corner StartCorner() const { return _startCorner; }
    void SetStartCorner(Corner corner) {
        _startCorner = corner;
        Transform::TouchLayout();
    }
    StartAxis GetStartAxis() const { return _startAxis; }
    void SetStartAxis(StartAxis axis) {
        _startAxis = axis;
        Transform::TouchLayout();
    }
    Constraint GetConstraint() const { return _constraint; }
    void SetConstraint(Constraint constraint) {
        _constraint = constraint;
        Transform::TouchLayout();
    }
    // At least 1.
    int ConstraintCount() const { return _constraintCount; }
    void SetConstraintCount(int count) {
        _constraintCount = count < 1 ? 1 : count;
        Transform::TouchLayout();
    }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCells(0); }
    void SetLayoutVertical() override { SetCells(1); }

private:
    // Columns and rows for the current child count and width.
    void GridSize(int& columns, int& rows) const;
    void SetCells(int axis);

    Vector2 _cellSize{100.0f, 100.0f};
    Vector2 _spacing{};
    Corner _startCorner = Corner::UpperLeft;
    StartAxis _startAxis = StartAxis::Horizontal;
    Constraint _constraint = Constraint::Flexible;
    int _constraintCount = 2;
};

}  // namespace Engine
