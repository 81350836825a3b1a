/*
 * Holds what layout groups share: the list of participating children, the sizes reported upwards,
 * the placing of a child through its anchors, and a snapshot for noticing changes. The horizontal
 * input pass must come first, because it rebuilds the child list that the gathering functions
 * read. Once a layout is finished, RememberInputs takes the snapshot that InputsChanged later
 * compares with the live state. Enabled groups also register in a shared list, which the rebuilder
 * polls.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectUtility.h"

namespace Engine {

namespace {

// Holds plain pointers without owning them, so a group has to leave the list through OnDisable
// before it goes away.
std::vector<LayoutGroup*>& Groups() {
    static std::vector<LayoutGroup*> groups;
    return groups;
}

float AxisValue(Vector2 v, RectTransform::Axis axis) {
    return axis == RectTransform::Axis::Horizontal ? v.x : v.y;
}

void SetAxisValue(Vector2& v, RectTransform::Axis axis, float value) {
    (axis == RectTransform::Axis::Horizontal ? v.x : v.y) = value;
}

}  // namespace

void LayoutGroup::SetPadding(const RectOffset& padding) {
    padding_ = padding;
    MarkDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor alignment) {
    childAlignment_ = alignment;
    MarkDirty();
}

// Starts the list afresh on every pass, so children that were added, removed, deactivated or
// reordered are picked up here.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    for (Transform* child : transform().children()) {
        auto* rect = dynamic_cast<RectTransform*>(child);
        if (rect != nullptr && rect->gameObject().activeInHierarchy() && !LayoutUtility::IgnoresLayout(*rect)) {
            rectChildren_.push_back(rect);
        }
    }
}

bool LayoutGroup::InputsChanged() const {
    // Without a snapshot there is nothing to compare with, so the group counts as changed.
    if (!hasRemembered_ || !(rememberedSize_ == rectTransform().rect().size())) {
        return true;
    }
    const auto& children = transform().children();
    if (children.size() != remembered_.size()) {
        return true;
    }
    for (size_t i = 0; i < children.size(); ++i) {
        const Remembered& was = remembered_[i];
        const Transform* child = children[i];
        // Comparing slot by slot also catches a reordering of siblings. The remembered pointer is
        // only compared, never followed, so it may outlive its child.
        if (was.child != child || was.active != child->gameObject().activeSelf()) {
            return true;
        }
        if (const auto* rect = dynamic_cast<const RectTransform*>(child)) {
            // Anchors and size delta are compared but the anchored position is not, so moving a
            // child does not by itself count as a change.
            if (was.ignored != LayoutUtility::IgnoresLayout(*rect) || !(was.anchorMin == rect->anchorMin()) ||
                !(was.anchorMax == rect->anchorMax()) || !(was.sizeDelta == rect->sizeDelta())) {
                return true;
            }
        }
    }
    return false;
}

// Must run after the layout, which itself writes anchors and sizes to the children; a snapshot
// taken earlier would make those writes look like new changes.
void LayoutGroup::RememberInputs() {
    rememberedSize_ = rectTransform().rect().size();
    remembered_.clear();
    for (const Transform* child : transform().children()) {
        Remembered entry{child, child->gameObject().activeSelf(), false, {}, {}, {}};
        if (const auto* rect = dynamic_cast<const RectTransform*>(child)) {
            entry.ignored = LayoutUtility::IgnoresLayout(*rect);
            entry.anchorMin = rect->anchorMin();
            entry.anchorMax = rect->anchorMax();
            entry.sizeDelta = rect->sizeDelta();
        }
        remembered_.push_back(entry);
    }
    hasRemembered_ = true;
}

RectTransform& LayoutGroup::rectTransform() const {
    return RectUtility::RectOf(*this);
}

const std::vector<LayoutGroup*>& LayoutGroup::all() {
    return Groups();
}

void LayoutGroup::Reset() {
    Groups().clear();
}

void LayoutGroup::OnEnable() {
    Groups().push_back(this);
    // Drops the snapshot from before the group was disabled, so the next poll reports a change
    // whatever happened meanwhile.
    hasRemembered_ = false;
    MarkDirty();
}

void LayoutGroup::OnDisable() {
    std::erase(Groups(), this);
    MarkDirty();
}

void LayoutGroup::SetLayoutInput(RectTransform::Axis axis, const LayoutSizes& sizes) {
    inputs_[axis == RectTransform::Axis::Horizontal ? 0 : 1] = sizes;
}

// Pins both anchors to the leading edge, after which the size delta on that axis is the size
// itself. Values are written only when they differ.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, RectTransform::Axis axis, float position, float size) {
    Vector2 anchorMin = child.anchorMin();
    Vector2 anchorMax = child.anchorMax();
    const float anchor = axis == RectTransform::Axis::Horizontal ? 0.0f : 1.0f;
    if (AxisValue(anchorMin, axis) != anchor || AxisValue(anchorMax, axis) != anchor) {
        SetAxisValue(anchorMin, axis, anchor);
        SetAxisValue(anchorMax, axis, anchor);
        child.SetAnchorMin(anchorMin);
        child.SetAnchorMax(anchorMax);
    }
    if (size >= 0.0f) {
        Vector2 sizeDelta = child.sizeDelta();
        if (AxisValue(sizeDelta, axis) != size) {
            SetAxisValue(sizeDelta, axis, size);
            child.SetSizeDelta(sizeDelta);
        }
    } else {
        // The child's own size is still needed below to work out where its pivot lies.
        size = AxisValue(child.rect().size(), axis);
    }
    Vector2 anchored = child.anchoredPosition();
    const float pivot = AxisValue(child.pivot(), axis);
    // Anchored position refers to the pivot and y grows upwards, so the vertical offset is
    // negated. For position 10, size 40 and pivot 0.5, x is 10 + 20 = 30 and y is -10 - 20 = -30.
    const float value =
        axis == RectTransform::Axis::Horizontal ? position + size * pivot : -position - size * (1.0f - pivot);
    if (AxisValue(anchored, axis) != value) {
        SetAxisValue(anchored, axis, value);
        child.SetAnchoredPosition(anchored);
    }
}

// Relies on the anchors being numbered row by row from the top, three to a row: index 5 gives 5 %
// 3 = 2, so 1.0 across, and 5 / 3 = 1, so 0.5 down.
float LayoutGroup::AlignmentOnAxis(RectTransform::Axis axis) const {
    const int index = static_cast<int>(childAlignment_);
    return axis == RectTransform::Axis::Horizontal ? static_cast<float>(index % 3) * 0.5f
                                                   : static_cast<float>(index / 3) * 0.5f;
}

// Refills the buffer of this axis in the order of rectChildren_, so indices match between the two.
// The returned reference shows new contents after the next gathering on the same axis.
const std::vector<LayoutChild>& LayoutGroup::GatherChildren(RectTransform::Axis axis, bool controlSize) {
    std::vector<LayoutChild>& children = gathered_[axis == RectTransform::Axis::Horizontal ? 0 : 1];
    children.clear();
    for (const RectTransform* child : rectChildren_) {
        children.push_back({controlSize ? LayoutUtility::GetSizes(*child, axis) : LayoutSizes(),
                            controlSize ? 0.0f : AxisValue(child->rect().size(), axis)});
    }
    return children;
}

// Only the count decides whether the gathered list is reused, so the input pass must already have
// gathered this axis with the same `controlSize`.
const std::vector<LayoutChild>& LayoutGroup::GatheredChildren(RectTransform::Axis axis, bool controlSize) {
    const std::vector<LayoutChild>& children = gathered_[axis == RectTransform::Axis::Horizontal ? 0 : 1];
    return children.size() == rectChildren_.size() ? children : GatherChildren(axis, controlSize);
}

void LayoutGroup::MarkDirty() {
    LayoutRebuilder::MarkLayoutForRebuild(RectUtility::RectOf(*this));
}

}  // namespace Engine
