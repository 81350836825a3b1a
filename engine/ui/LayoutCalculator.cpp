/*
 * Turns child sizes and group settings into size totals, slots and cell corners, keeping no state
 * between calls. For a linear group, Effective settles what a child counts as, the totals
 * functions combine those sizes, and the arrange functions turn them into offsets inside a given
 * size. For a grid, the width follows from the child count, the height from a width that is
 * already settled, and ArrangeGrid applies the same constraint to place the cells. Offsets are
 * measured from the parent's leading edge, so they include the padding.
 */
#include "engine/ui/LayoutCalculator.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Slack for rounding: a size that falls a hair short of an exact fit still counts its last cell.
constexpr float kCellFitTolerance = 0.001f;

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Rounds up for counts of zero or more and a positive divisor: 7 cells in lines of 3 give (7 + 2)
// / 3 = 3 lines, and 0 cells give 0.
int CeilDiv(int count, int divisor) {
    return (count + divisor - 1) / divisor;
}

// Span of `cells` cells of `cell` size with `spacing` between them.
float Span(int cells, float cell, float spacing) {
    // There is one gap fewer than cells, so 3 cells of 100 with spacing 10 span 320. Zero cells
    // need their own case, or the span would be minus one gap.
    return cells <= 0 ? 0.0f : static_cast<float>(cells) * cell + static_cast<float>(cells - 1) * spacing;
}

// Never below 1, because the callers use the result as a divisor.
int ConstraintCount(const GridLayoutSettings& settings) {
    return std::max(1, settings.constraintCount);
}

// Cells that fit along an axis of `inner` size.
int CellsThatFit(float inner, float cell, float spacing) {
    // A step of zero or less cannot be divided by, so one cell is assumed.
    if (cell + spacing <= 0.0f) {
        return 1;
    }
    // One spacing is added to `inner` because the last cell needs no gap after it: 320 with cells
    // of 100 and spacing 10 gives 330 / 110 = 3. The result is at least 1 even when no cell fits,
    // which keeps it usable as a divisor.
    return std::max(1, static_cast<int>(std::floor((inner + spacing + kCellFitTolerance) / (cell + spacing))));
}

}  // namespace

LayoutSizes LayoutCalculator::Effective(const LayoutChild& child, const AxisLayoutSettings& settings) {
    LayoutSizes sizes;
    if (settings.controlSize) {
        sizes.min = child.sizes.min;
        // Keeps preferred from falling below min; std::clamp in ArrangeCrossAxis requires that
        // order.
        sizes.preferred = std::max(child.sizes.min, child.sizes.preferred);
        sizes.flexible = child.sizes.flexible;
    } else {
        // Equal min and preferred mean that the slot cannot shrink below the child's present size.
        // The flexible weight stays 0 unless expansion is forced below.
        sizes.min = child.currentSize;
        sizes.preferred = child.currentSize;
    }
    if (settings.forceExpand) {
        // Forced expansion gives a weight of at least 1; a larger weight of the child's own is
        // kept.
        sizes.flexible = std::max(sizes.flexible, 1.0f);
    }
    return sizes;
}

LayoutSizes LayoutCalculator::MainAxisTotals(const std::vector<LayoutChild>& children,
                                             const AxisLayoutSettings& settings) {
    LayoutSizes totals;
    for (const LayoutChild& child : children) {
        const LayoutSizes sizes = Effective(child, settings);
        totals.min += sizes.min;
        totals.preferred += sizes.preferred;
        totals.flexible += sizes.flexible;
    }
    // The empty case is tested first because size() is unsigned and size() - 1 would wrap to a
    // huge number.
    const float gaps = children.empty() ? 0.0f : settings.spacing * static_cast<float>(children.size() - 1);
    const float padding = settings.paddingStart + settings.paddingEnd;
    totals.min += gaps + padding;
    totals.preferred += gaps + padding;
    return totals;
}

// Children do not follow one another on this axis, so the largest one decides each total and
// spacing plays no part.
LayoutSizes LayoutCalculator::CrossAxisTotals(const std::vector<LayoutChild>& children,
                                              const AxisLayoutSettings& settings) {
    LayoutSizes totals;
    for (const LayoutChild& child : children) {
        const LayoutSizes sizes = Effective(child, settings);
        totals.min = std::max(totals.min, sizes.min);
        totals.preferred = std::max(totals.preferred, sizes.preferred);
        totals.flexible = std::max(totals.flexible, sizes.flexible);
    }
    const float padding = settings.paddingStart + settings.paddingEnd;
    totals.min += padding;
    totals.preferred += padding;
    return totals;
}

// Sizes all slots first, then walks them from the start position. Two children with min 50 and
// preferred 100, without padding or spacing, get 75 each in a size of 150. In a size of 260 with
// weights 1 and 2, the surplus of 60 makes them 120 and 140.
std::vector<LayoutSlot> LayoutCalculator::ArrangeMainAxis(const std::vector<LayoutChild>& children, float size,
                                                          const AxisLayoutSettings& settings) {
    const LayoutSizes totals = MainAxisTotals(children, settings);
    float shrink = 1.0f;  // 0 at the minimum total, 1 at the preferred total
    if (size < totals.preferred) {
        // Equal totals would divide by zero. The clamp holds children at their minimum when even
        // that does not fit, so they then overflow the group.
        shrink = totals.preferred > totals.min
                     ? std::clamp((size - totals.min) / (totals.preferred - totals.min), 0.0f, 1.0f)
                     : 1.0f;
    }
    // Padding and gaps are already part of the preferred total, so only true surplus is shared
    // out. It is nonzero only while `shrink` is 1, so shrinking and growing never mix.
    const float perFlexible =
        size > totals.preferred && totals.flexible > 0.0f ? (size - totals.preferred) / totals.flexible : 0.0f;

    std::vector<float> slotSizes;
    slotSizes.reserve(children.size());
    float used = children.empty() ? 0.0f : settings.spacing * static_cast<float>(children.size() - 1);
    for (const LayoutChild& child : children) {
        const LayoutSizes sizes = Effective(child, settings);
        slotSizes.push_back(Lerp(sizes.min, sizes.preferred, shrink) + sizes.flexible * perFlexible);
        used += slotSizes.back();
    }

    const float inner = size - settings.paddingStart - settings.paddingEnd;
    // Leftover space goes before the first child in proportion to the alignment. When the children
    // overflow, the difference is negative and the same formula moves the start back: an overflow
    // of 40 at alignment 0.5 starts 20 before the padding edge.
    float position = settings.paddingStart + (inner - used) * settings.alignment;
    std::vector<LayoutSlot> slots;
    slots.reserve(children.size());
    for (size_t i = 0; i < children.size(); ++i) {
        LayoutSlot slot{position, slotSizes[i]};
        if (!settings.controlSize) {
            // The child keeps its size and sits inside its slot by the alignment.
            slot.position += (slotSizes[i] - children[i].currentSize) * settings.alignment;
            slot.size = children[i].currentSize;
        }
        slots.push_back(slot);
        // Advances by the slot rather than the child's own size, so surplus given to a child that
        // keeps its size remains as space around it.
        position += slotSizes[i] + settings.spacing;
    }
    return slots;
}

std::vector<LayoutSlot> LayoutCalculator::ArrangeCrossAxis(const std::vector<LayoutChild>& children, float size,
                                                           const AxisLayoutSettings& settings) {
    const float inner = size - settings.paddingStart - settings.paddingEnd;
    std::vector<LayoutSlot> slots;
    slots.reserve(children.size());
    for (const LayoutChild& child : children) {
        float childSize = child.currentSize;
        if (settings.controlSize) {
            const LayoutSizes sizes = Effective(child, settings);
            // A flexible child fills the inner size, even past its preferred size, but keeps its
            // minimum. With inner 200, min 50 and preferred 120, the result is 200 when flexible
            // and 120 otherwise.
            childSize =
                sizes.flexible > 0.0f ? std::max(inner, sizes.min) : std::clamp(inner, sizes.min, sizes.preferred);
        }
        slots.push_back({settings.paddingStart + (inner - childSize) * settings.alignment, childSize});
    }
    return slots;
}

LayoutSizes LayoutCalculator::GridWidth(int count, const GridLayoutSettings& settings) {
    int minColumns = 1;
    int preferredColumns = 1;
    switch (settings.constraint) {
        case GridConstraint::FixedColumnCount:
            minColumns = preferredColumns = ConstraintCount(settings);
            break;
        case GridConstraint::FixedRowCount:
            minColumns = preferredColumns = CeilDiv(count, ConstraintCount(settings));
            break;
        case GridConstraint::Flexible:
            // Aims at a roughly square grid: 10 cells prefer ceil(3.16) = 4 columns. The minimum
            // stays at one column, since a flexible grid can wrap into more rows.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
            break;
    }
    const float padding = settings.padding.horizontal();
    return {padding + Span(minColumns, settings.cellSize.x, settings.spacing.x),
            padding + Span(preferredColumns, settings.cellSize.x, settings.spacing.x), 0.0f};
}

// Needs the width settled beforehand, because a flexible grid wraps by it: 7 cells with 3 to a row
// need 3 rows. Min and preferred are equal, so the grid does not offer to shrink in height.
LayoutSizes LayoutCalculator::GridHeight(int count, float width, const GridLayoutSettings& settings) {
    int rows = 0;
    switch (settings.constraint) {
        case GridConstraint::FixedColumnCount:
            rows = CeilDiv(count, ConstraintCount(settings));
            break;
        case GridConstraint::FixedRowCount:
            rows = ConstraintCount(settings);
            break;
        case GridConstraint::Flexible:
            rows = CeilDiv(
                count, CellsThatFit(width - settings.padding.horizontal(), settings.cellSize.x, settings.spacing.x));
            break;
    }
    const float height = settings.padding.vertical() + Span(rows, settings.cellSize.y, settings.spacing.y);
    return {height, height, 0.0f};
}

std::vector<Vector2> LayoutCalculator::ArrangeGrid(int count, Vector2 size, const GridLayoutSettings& settings) {
    std::vector<Vector2> cells;
    if (count <= 0) {
        return cells;
    }
    const Vector2 inner(size.x - settings.padding.horizontal(), size.y - settings.padding.vertical());
    int columns = 1;
    int rows = 1;
    switch (settings.constraint) {
        case GridConstraint::FixedColumnCount:
            columns = ConstraintCount(settings);
            rows = CeilDiv(count, columns);
            break;
        case GridConstraint::FixedRowCount:
            rows = ConstraintCount(settings);
            columns = CeilDiv(count, rows);
            break;
        case GridConstraint::Flexible:
            columns = CellsThatFit(inner.x, settings.cellSize.x, settings.spacing.x);
            rows = CellsThatFit(inner.y, settings.cellSize.y, settings.spacing.y);
            break;
    }

    // Cells fill the start axis first, a line at a time; the grid spans only the lines and cells in use.
    const bool horizontalFirst = settings.startAxis == GridAxis::Horizontal;
    // At least 1 in each case, since `count` is positive here, so the divisions and remainders
    // below are valid.
    const int perLine = horizontalFirst ? columns : rows;
    const int lines = CeilDiv(count, perLine);
    // The first line is the fullest, so `count` caps the extent along the start axis: 2 cells
    // where 5 columns fit use 2 columns, and alignment then works on those 2.
    const int actualColumns = horizontalFirst ? std::min(columns, count) : lines;
    const int actualRows = horizontalFirst ? lines : std::min(rows, count);

    const Vector2 required(Span(actualColumns, settings.cellSize.x, settings.spacing.x),
                           Span(actualRows, settings.cellSize.y, settings.spacing.y));
    const Vector2 start(settings.padding.left + (inner.x - required.x) * settings.alignment.x,
                        settings.padding.top + (inner.y - required.y) * settings.alignment.y);
    const bool fromRight =
        settings.startCorner == GridCorner::UpperRight || settings.startCorner == GridCorner::LowerRight;
    const bool fromBottom =
        settings.startCorner == GridCorner::LowerLeft || settings.startCorner == GridCorner::LowerRight;

    cells.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        int column = horizontalFirst ? i % perLine : i / perLine;
        int row = horizontalFirst ? i / perLine : i % perLine;
        if (fromRight) {
            // Mirrors inside the columns in use: with 3 of them, column 0 becomes 2. A partly
            // filled last line therefore leaves its gap at the side away from the start corner.
            column = actualColumns - 1 - column;
        }
        if (fromBottom) {
            row = actualRows - 1 - row;
        }
        cells.emplace_back(start.x + (settings.cellSize.x + settings.spacing.x) * static_cast<float>(column),
                           start.y + (settings.cellSize.y + settings.spacing.y) * static_cast<float>(row));
    }
    return cells;
}

}  // namespace Engine
