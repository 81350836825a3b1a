/*
 * Ties the shared row-and-column code to a horizontal main axis, running the base class's step
 * once, at the start of the horizontal calculation.
 */
#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace Engine {

// Lays its children out in a row, in sibling order.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    // False makes IsMainAxis true for the horizontal axis, so widths add up and heights overlap.
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}

    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalculateAlongAxis(RectTransform::Axis::Horizontal);
    }
    void CalculateLayoutInputVertical() override { CalculateAlongAxis(RectTransform::Axis::Vertical); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(RectTransform::Axis::Horizontal); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(RectTransform::Axis::Vertical); }
};

}  // namespace Engine
