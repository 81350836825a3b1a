#pragma once

#include "engine/ui/LayoutGroup.h"

namespace Engine {

// Lays its children out in a row or a column with spacing between them. With child control it sets their sizes from
// their layout opinions; with force-expand every child takes a share of any surplus.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return spacing_; }
    void SetSpacing(float spacing);
    bool childForceExpandWidth() const { return childForceExpandWidth_; }
    void SetChildForceExpandWidth(bool value);
    bool childForceExpandHeight() const { return childForceExpandHeight_; }
    void SetChildForceExpandHeight(bool value);
    bool childControlWidth() const { return childControlWidth_; }
    void SetChildControlWidth(bool value);
    bool childControlHeight() const { return childControlHeight_; }
    void SetChildControlHeight(bool value);

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

    void CalculateAlongAxis(RectTransform::Axis axis);
    void SetChildrenAlongAxis(RectTransform::Axis axis);

private:
    AxisLayoutSettings SettingsFor(RectTransform::Axis axis) const;
    bool IsMainAxis(RectTransform::Axis axis) const { return (axis == RectTransform::Axis::Vertical) == vertical_; }

    bool vertical_;
    float spacing_ = 0.0f;
    bool childForceExpandWidth_ = true;
    bool childForceExpandHeight_ = true;
    bool childControlWidth_ = true;
    bool childControlHeight_ = true;
};

}  // namespace Engine
