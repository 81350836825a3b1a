/*
 * Shared engine for rows and columns: SettingsFor turns the group's fields into settings for one
 * axis, and LayoutCalculator does the arithmetic. CalculateAlongAxis gathers the children and
 * reports their totals; SetChildrenAlongAxis reads the gathered children back and places them. An
 * axis must therefore be calculated before it is set.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace Engine {

void HorizontalOrVerticalLayoutGroup::SetSpacing(float spacing) {
    spacing_ = spacing;
    MarkDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpandWidth(bool value) {
    childForceExpandWidth_ = value;
    MarkDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildForceExpandHeight(bool value) {
    childForceExpandHeight_ = value;
    MarkDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildControlWidth(bool value) {
    childControlWidth_ = value;
    MarkDirty();
}

void HorizontalOrVerticalLayoutGroup::SetChildControlHeight(bool value) {
    childControlHeight_ = value;
    MarkDirty();
}

AxisLayoutSettings HorizontalOrVerticalLayoutGroup::SettingsFor(RectTransform::Axis axis) const {
    const bool horizontal = axis == RectTransform::Axis::Horizontal;
    AxisLayoutSettings settings;
    // The start of the vertical axis is the top, so top padding comes before bottom padding.
    settings.paddingStart = horizontal ? padding().left : padding().top;
    settings.paddingEnd = horizontal ? padding().right : padding().bottom;
    // Spacing separates children only along the main axis; across it they lie side by side, so a
    // row with spacing 10 uses 0 for its height.
    settings.spacing = IsMainAxis(axis) ? spacing_ : 0.0f;
    settings.alignment = AlignmentOnAxis(axis);
    settings.controlSize = horizontal ? childControlWidth_ : childControlHeight_;
    settings.forceExpand = horizontal ? childForceExpandWidth_ : childForceExpandHeight_;
    return settings;
}

void HorizontalOrVerticalLayoutGroup::CalculateAlongAxis(RectTransform::Axis axis) {
    const AxisLayoutSettings settings = SettingsFor(axis);
    const std::vector<LayoutChild>& children = GatherChildren(axis, settings.controlSize);
    // Along the main axis the children's sizes are totalled with the spacing; across it the other
    // calculation applies.
    SetLayoutInput(axis, IsMainAxis(axis) ? LayoutCalculator::MainAxisTotals(children, settings)
                                          : LayoutCalculator::CrossAxisTotals(children, settings));
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(RectTransform::Axis axis) {
    const AxisLayoutSettings settings = SettingsFor(axis);
    // Uses the same control flag as the calculation, so both passes describe the children alike.
    const std::vector<LayoutChild>& children = GatheredChildren(axis, settings.controlSize);
    const Vector2 size = rectTransform().rect().size();
    const float extent = axis == RectTransform::Axis::Horizontal ? size.x : size.y;
    const std::vector<LayoutSlot> slots = IsMainAxis(axis)
                                              ? LayoutCalculator::ArrangeMainAxis(children, extent, settings)
                                              : LayoutCalculator::ArrangeCrossAxis(children, extent, settings);
    for (size_t i = 0; i < slots.size(); ++i) {
        // Slot i belongs to child i. A size of -1 stands for "not controlled": the child is moved
        // but its size is not set from the slot.
        SetChildAlongAxis(*rectChildren()[i], axis, slots[i].position, settings.controlSize ? slots[i].size : -1.0f);
    }
}

}  // namespace Engine
