#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutCalculator.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextLayout.h"

namespace Engine {

// Base of the components that size and place their children. Children taking part are the active ones with a
// rectangle that do not ask to be ignored, in sibling order; they are anchored to the group's top-left corner. The
// group's own size opinions are what its children need.
class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutController {
public:
    LayoutGroup() = default;
    // A copy keeps the authored settings, none of the run-time state.
    LayoutGroup(const LayoutGroup& other)
        : Behaviour(other), padding_(other.padding_), childAlignment_(other.childAlignment_) {}

    const RectOffset& padding() const { return padding_; }
    void SetPadding(const RectOffset& padding);
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor alignment);

    float minWidth() const override { return inputs_[0].min; }
    float preferredWidth() const override { return inputs_[0].preferred; }
    float flexibleWidth() const override { return inputs_[0].flexible; }
    float minHeight() const override { return inputs_[1].min; }
    float preferredHeight() const override { return inputs_[1].preferred; }
    float flexibleHeight() const override { return inputs_[1].flexible; }

    // Collects the children; subclasses then work out their horizontal input.
    void CalculateLayoutInputHorizontal() override;
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

    RectTransform& rectTransform() const;

    // Whether the group's size or its children (which, their activity, their sizes) changed since it last laid them
    // out.
    bool InputsChanged() const;
    // Records the current state for InputsChanged (after a layout pass).
    void RememberInputs();

    // Enabled groups.
    static const std::vector<LayoutGroup*>& all();
    static void Reset();

    void OnEnable() override;
    void OnDisable() override;

protected:
    void SetLayoutInput(RectTransform::Axis axis, const LayoutSizes& sizes);
    // Places a child along an axis at `position` from the group's leading edge (left, or top); a `size` below zero
    // keeps the child's size.
    void SetChildAlongAxis(RectTransform& child, RectTransform::Axis axis, float position, float size);
    // 0 leading edge, 0.5 centre, 1 trailing edge (for the vertical axis the leading edge is the top).
    float AlignmentOnAxis(RectTransform::Axis axis) const;
    // The children as the calculator sees them along an axis; their current sizes are read only when the group
    // leaves sizes to them. The input pass gathers them and the layout pass that follows reuses them.
    const std::vector<LayoutChild>& GatherChildren(RectTransform::Axis axis, bool controlSize);
    const std::vector<LayoutChild>& GatheredChildren(RectTransform::Axis axis, bool controlSize);
    void MarkDirty();

private:
    // A child as it was after the last layout: its own layout values stand for its size (the group's size is
    // remembered separately).
    struct Remembered {
        const Transform* child;
        bool active;
        bool ignored;
        Vector2 anchorMin;
        Vector2 anchorMax;
        Vector2 sizeDelta;
    };

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    LayoutSizes inputs_[2];
    std::vector<RectTransform*> rectChildren_;
    std::vector<LayoutChild> gathered_[2];
    Vector2 rememberedSize_;
    std::vector<Remembered> remembered_;
    bool hasRemembered_ = false;
};

}  // namespace Engine
