#pragma once

#include "engine/ui/LayoutGroup.h"

namespace Engine {

// Lays its children out in cells of one size, filling lines along the start axis from the start corner; the columns
// or rows can be fixed in number, or follow from the group's width and height.
class GridLayoutGroup : public LayoutGroup {
public:
    Vector2 cellSize() const { return cellSize_; }
    void SetCellSize(Vector2 size);
    Vector2 spacing() const { return spacing_; }
    void SetSpacing(Vector2 spacing);
    GridCorner startCorner() const { return startCorner_; }
    void SetStartCorner(GridCorner corner);
    GridAxis startAxis() const { return startAxis_; }
    void SetStartAxis(GridAxis axis);
    GridConstraint constraint() const { return constraint_; }
    void SetConstraint(GridConstraint constraint);
    int constraintCount() const { return constraintCount_; }
    void SetConstraintCount(int count);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(RectTransform::Axis::Horizontal); }
    void SetLayoutVertical() override { SetCellsAlongAxis(RectTransform::Axis::Vertical); }

private:
    GridLayoutSettings Settings() const;
    void SetCellsAlongAxis(RectTransform::Axis axis);

    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_;
    GridCorner startCorner_ = GridCorner::UpperLeft;
    GridAxis startAxis_ = GridAxis::Horizontal;
    GridConstraint constraint_ = GridConstraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace Engine
