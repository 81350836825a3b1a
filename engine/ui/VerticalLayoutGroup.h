/*
 * Arranges children in a column by handing each layout pass to the shared base with the matching
 * axis.
 */
#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace Engine {

// Lays its children out in a column, in sibling order.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}

    void CalculateLayoutInputHorizontal() override {
        // Only the horizontal pass runs this LayoutGroup step, before its own calculation; the
        // vertical pass does not repeat it.
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalculateAlongAxis(RectTransform::Axis::Horizontal);
    }
    void CalculateLayoutInputVertical() override { CalculateAlongAxis(RectTransform::Axis::Vertical); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(RectTransform::Axis::Horizontal); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(RectTransform::Axis::Vertical); }
};

}  // namespace Engine
