#pragma once

#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutCalculator.h"

namespace Engine {

// What the enabled layout elements of an object say about its size along an axis: per value, the opinion of the
// highest priority (the largest among equals); no opinion is 0; the preferred size is at least the minimum.
class LayoutUtility {
public:
    static LayoutSizes GetSizes(const RectTransform& rect, RectTransform::Axis axis);
    static float GetMinSize(const RectTransform& rect, RectTransform::Axis axis) { return GetSizes(rect, axis).min; }
    static float GetPreferredSize(const RectTransform& rect, RectTransform::Axis axis) {
        return GetSizes(rect, axis).preferred;
    }
    static float GetFlexibleSize(const RectTransform& rect, RectTransform::Axis axis) {
        return GetSizes(rect, axis).flexible;
    }
    // Whether an enabled element of the object asks to be left out of its parent's layout.
    static bool IgnoresLayout(const RectTransform& rect);
};

}  // namespace Engine
