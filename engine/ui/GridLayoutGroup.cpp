/*
 * Feeds a grid's settings to LayoutCalculator and applies the result to the children. Each setter
 * marks the layout dirty. The calculate methods report the grid's size on one axis, and the set
 * methods, through SetCellsAlongAxis, then place the children on it. The horizontal axis must be
 * finished before the vertical one, because the height depends on the final width.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>

namespace Engine {

void GridLayoutGroup::SetCellSize(Vector2 size) {
    cellSize_ = size;
    MarkDirty();
}

void GridLayoutGroup::SetSpacing(Vector2 spacing) {
    spacing_ = spacing;
    MarkDirty();
}

void GridLayoutGroup::SetStartCorner(GridCorner corner) {
    startCorner_ = corner;
    MarkDirty();
}

void GridLayoutGroup::SetStartAxis(GridAxis axis) {
    startAxis_ = axis;
    MarkDirty();
}

void GridLayoutGroup::SetConstraint(GridConstraint constraint) {
    constraint_ = constraint;
    MarkDirty();
}

void GridLayoutGroup::SetConstraintCount(int count) {
    // At least one row or column is kept, so 0 or -3 is stored as 1.
    constraintCount_ = std::max(1, count);
    MarkDirty();
}

GridLayoutSettings GridLayoutGroup::Settings() const {
    GridLayoutSettings settings;
    settings.padding = padding();
    settings.cellSize = cellSize_;
    settings.spacing = spacing_;
    settings.startCorner = startCorner_;
    settings.startAxis = startAxis_;
    settings.alignment =
        Vector2(AlignmentOnAxis(RectTransform::Axis::Horizontal), AlignmentOnAxis(RectTransform::Axis::Vertical));
    settings.constraint = constraint_;
    settings.constraintCount = constraintCount_;
    return settings;
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base step runs first and only in this pass; the vertical pass reads rectChildren()
    // without it.
    LayoutGroup::CalculateLayoutInputHorizontal();
    SetLayoutInput(RectTransform::Axis::Horizontal,
                   LayoutCalculator::GridWidth(static_cast<int>(rectChildren().size()), Settings()));
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    SetLayoutInput(RectTransform::Axis::Vertical,
                   LayoutCalculator::GridHeight(static_cast<int>(rectChildren().size()), rectTransform().rect().width,
                                                Settings()));
}

void GridLayoutGroup::SetCellsAlongAxis(RectTransform::Axis axis) {
    // Both coordinates are computed on each pass but only one is used. The vertical pass computes
    // them again with the rectangle's current size.
    const std::vector<Vector2> cells = LayoutCalculator::ArrangeGrid(static_cast<int>(rectChildren().size()),
                                                                     rectTransform().rect().size(), Settings());
    const bool horizontal = axis == RectTransform::Axis::Horizontal;
    for (size_t i = 0; i < cells.size(); ++i) {
        // Cell i belongs to child i, and the child always gets the cell size, whatever size it
        // prefers.
        SetChildAlongAxis(*rectChildren()[i], axis, horizontal ? cells[i].x : cells[i].y,
                          horizontal ? cellSize_.x : cellSize_.y);
    }
}

}  // namespace Engine
