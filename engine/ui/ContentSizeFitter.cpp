/*
 * Resizes an object's rectangle to the size its layout asks for, one axis at a time. Changing a
 * fit mode, enabling or disabling only marks the rectangle for rebuilding; the size itself is
 * written when SetLayoutHorizontal and SetLayoutVertical are called.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectUtility.h"

namespace Engine {

namespace {

// Leaves an unconstrained axis as it is, and writes only when the size differs: a width of 120
// with a preferred width of 200 is set to 200, and a second call then changes nothing.
void Fit(RectTransform& rect, RectTransform::Axis axis, FitMode mode) {
    if (mode == FitMode::Unconstrained) {
        return;
    }
    const LayoutSizes sizes = LayoutUtility::GetSizes(rect, axis);
    const float size = mode == FitMode::MinSize ? sizes.min : sizes.preferred;
    const Vector2 current = rect.rect().size();
    if ((axis == RectTransform::Axis::Horizontal ? current.x : current.y) != size) {
        rect.SetSizeWithCurrentAnchors(axis, size);
    }
}

}  // namespace

void ContentSizeFitter::SetHorizontalFit(FitMode mode) {
    horizontalFit_ = mode;
    MarkDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode mode) {
    verticalFit_ = mode;
    MarkDirty();
}

void ContentSizeFitter::SetLayoutHorizontal() {
    Fit(RectUtility::RectOf(*this), RectTransform::Axis::Horizontal, horizontalFit_);
}

void ContentSizeFitter::SetLayoutVertical() {
    Fit(RectUtility::RectOf(*this), RectTransform::Axis::Vertical, verticalFit_);
}

void ContentSizeFitter::MarkDirty() {
    LayoutRebuilder::MarkLayoutForRebuild(RectUtility::RectOf(*this));
}

}  // namespace Engine
