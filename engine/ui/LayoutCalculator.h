#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/RectOffset.h"

namespace Engine {

// What a layout child asks for along one axis.
struct LayoutSizes {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
};

// A child of a linear group along one axis: what it asks for and its size now (used when the group leaves the size
// to the child).
struct LayoutChild {
    LayoutSizes sizes;
    float currentSize = 0.0f;
};

// Placement along one axis: offset of the child's leading edge (left, or top) from the parent's, and its size.
struct LayoutSlot {
    float position = 0.0f;
    float size = 0.0f;
};

struct AxisLayoutSettings {
    float paddingStart = 0.0f;  // left or top
    float paddingEnd = 0.0f;    // right or bottom
    float spacing = 0.0f;
    float alignment = 0.0f;  // 0 leading edge, 0.5 centre, 1 trailing edge
    bool controlSize = false;
    bool forceExpand = false;
};

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis { Horizontal, Vertical };
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

struct GridLayoutSettings {
    RectOffset padding;
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    Vector2 alignment;  // fractions: x from the left, y from the top
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;
};

// The arithmetic of the layout groups, free of any scene object. Linear groups lay children one after another along
// the main axis and align each on the cross axis; below the preferred total the children shrink towards their
// minimum, above it the surplus goes to flexible children by weight.
class LayoutCalculator {
public:
    // What the child counts as along an axis under the group's child-control and expand switches.
    static LayoutSizes Effective(const LayoutChild& child, const AxisLayoutSettings& settings);

    static LayoutSizes MainAxisTotals(const std::vector<LayoutChild>& children, const AxisLayoutSettings& settings);
    static LayoutSizes CrossAxisTotals(const std::vector<LayoutChild>& children, const AxisLayoutSettings& settings);
    static std::vector<LayoutSlot> ArrangeMainAxis(const std::vector<LayoutChild>& children, float size,
                                                   const AxisLayoutSettings& settings);
    static std::vector<LayoutSlot> ArrangeCrossAxis(const std::vector<LayoutChild>& children, float size,
                                                    const AxisLayoutSettings& settings);

    // Grid sizes: the width from the child count alone, the height from the count and the grid's current width.
    static LayoutSizes GridWidth(int count, const GridLayoutSettings& settings);
    static LayoutSizes GridHeight(int count, float width, const GridLayoutSettings& settings);
    // Top-left corner of each cell, measured from the parent's top-left corner (x right, y down).
    static std::vector<Vector2> ArrangeGrid(int count, Vector2 size, const GridLayoutSettings& settings);
};

}  // namespace Engine
