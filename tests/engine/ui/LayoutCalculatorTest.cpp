/*
 * Checks the layout arithmetic on plain numbers, with no canvas, objects or frames involved. The
 * main-axis and cross-axis tests pass child sizes and settings to LayoutCalculator and compare the
 * slots it returns; the grid tests do the same with cell positions and with the sizes a grid asks
 * for. Most expectations sit in tables, so a new case is usually one more row. Positions count
 * from the leading edge, and for grids from the top-left corner with y growing downwards.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/LayoutCalculator.h"

namespace Engine {
namespace {

// The current size matters only where the settings leave child control off; other cases can keep
// the default of 0.
LayoutChild Child(float min, float preferred, float flexible, float current = 0.0f) {
    return {{min, preferred, flexible}, current};
}

AxisLayoutSettings Axis(float padStart, float padEnd, float spacing, float alignment, bool control, bool expand) {
    return {padStart, padEnd, spacing, alignment, control, expand};
}

void ExpectSlots(const std::vector<LayoutSlot>& actual, const std::vector<LayoutSlot>& expected, const char* name) {
    // A failed ASSERT leaves only this helper, so the caller carries on with its next case, while
    // the loop below never reads past the shorter list.
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i].position, expected[i].position, 1e-3f) << name << " child " << i;
        EXPECT_NEAR(actual[i].size, expected[i].size, 1e-3f) << name << " child " << i;
    }
}

TEST(LayoutCalculatorTest, MainAxis) {
    const std::vector<LayoutChild> three{Child(0, 100, 0), Child(0, 100, 0), Child(0, 100, 0)};
    // The minimums total 150 and the preferred sizes 300, so a size of 225 lies exactly halfway
    // and gives each child 75.
    const std::vector<LayoutChild> shrinking{Child(50, 100, 0), Child(50, 100, 0), Child(50, 100, 0)};
    struct Case {
        const char* name;
        std::vector<LayoutChild> children;
        float size;
        AxisLayoutSettings settings;
        std::vector<LayoutSlot> expected;
    };
    // Centred: 400 less 20 padding leaves 380, the children and gaps use 310, and half of the
    // spare 70 plus the padding puts the first child at 45. Flexible weights: the spare 100 is
    // split 1:2, adding 33.333 and 66.667. Below minimum: the children keep 50 each, and the
    // missing 50 is shared by both ends, so they start at -25. Uncontrolled expand: each slot is
    // 150 wide and centres its 50-wide child, at 50 and 200.
    const Case cases[] = {
        {"leading", three, 400, Axis(10, 10, 5, 0, true, false), {{10, 100}, {115, 100}, {220, 100}}},
        {"centred", three, 400, Axis(10, 10, 5, 0.5f, true, false), {{45, 100}, {150, 100}, {255, 100}}},
        {"trailing", three, 400, Axis(10, 10, 5, 1, true, false), {{80, 100}, {185, 100}, {290, 100}}},
        {"flexible weights",
         {Child(0, 100, 1), Child(0, 100, 2), Child(0, 100, 0)},
         400,
         Axis(0, 0, 0, 0.5f, true, false),
         {{0, 133.333f}, {133.333f, 166.667f}, {300, 100}}},
        {"shrinks towards minimum", shrinking, 225, Axis(0, 0, 0, 0, true, false), {{0, 75}, {75, 75}, {150, 75}}},
        {"below minimum overflows", shrinking, 100, Axis(0, 0, 0, 0.5f, true, false), {{-25, 50}, {25, 50}, {75, 50}}},
        {"expand",
         three,
         400,
         Axis(0, 0, 0, 0, true, true),
         {{0, 133.333f}, {133.333f, 133.333f}, {266.667f, 133.333f}}},
        {"min above preferred", {Child(120, 80, 0)}, 400, Axis(0, 0, 0, 0, true, false), {{0, 120}}},
        // Without child control the child keeps its size and sits inside its slot.
        {"uncontrolled expand",
         {Child(0, 999, 5, 50), Child(0, 999, 5, 50)},
         300,
         Axis(0, 0, 0, 0.5f, false, true),
         {{50, 50}, {200, 50}}},
        {"uncontrolled",
         {Child(0, 999, 5, 50), Child(0, 999, 5, 80)},
         300,
         Axis(0, 0, 10, 0, false, false),
         {{0, 50}, {60, 80}}},
        {"no children", {}, 300, Axis(0, 0, 10, 0, true, false), {}},
    };
    for (const Case& c : cases) {
        ExpectSlots(LayoutCalculator::ArrangeMainAxis(c.children, c.size, c.settings), c.expected, c.name);
    }

    // Both padding ends and the two gaps between three children count towards the minimum and
    // preferred totals. The children have no flexible size of their own; expanding counts each as
    // 1, which makes 3.
    const LayoutSizes totals = LayoutCalculator::MainAxisTotals(shrinking, Axis(10, 20, 5, 0, true, true));
    EXPECT_FLOAT_EQ(totals.min, 30 + 150 + 10);
    EXPECT_FLOAT_EQ(totals.preferred, 30 + 300 + 10);
    EXPECT_FLOAT_EQ(totals.flexible, 3);
}

TEST(LayoutCalculatorTest, CrossAxis) {
    struct Case {
        const char* name;
        LayoutChild child;
        AxisLayoutSettings settings;
        LayoutSlot expected;
    };
    // The size is 120 in all cases, so 100 remain inside the padding. A centred 60 starts at 10 +
    // 40/2 = 30, and a minimum of 150 starts at 10 - 50/2 = -15. Without child control the 30-wide
    // child is not stretched even though expand is on; aligned to the end it starts at 110 - 30 =
    // 80.
    const Case cases[] = {
        {"preferred", Child(20, 60, 0), Axis(10, 10, 0, 0, true, false), {10, 60}},
        {"preferred centred", Child(20, 60, 0), Axis(10, 10, 0, 0.5f, true, false), {30, 60}},
        {"flexible fills", Child(20, 60, 1), Axis(10, 10, 0, 0.5f, true, false), {10, 100}},
        {"expand fills", Child(20, 60, 0), Axis(10, 10, 0, 1, true, true), {10, 100}},
        {"minimum overflows", Child(150, 150, 0), Axis(10, 10, 0, 0.5f, true, false), {-15, 150}},
        {"uncontrolled keeps size", Child(0, 60, 1, 30), Axis(10, 10, 0, 1, false, true), {80, 30}},
    };
    for (const Case& c : cases) {
        ExpectSlots(LayoutCalculator::ArrangeCrossAxis({c.child}, 120, c.settings), {c.expected}, c.name);
    }
    const LayoutSizes totals =
        LayoutCalculator::CrossAxisTotals({Child(20, 60, 0), Child(40, 50, 2)}, Axis(5, 5, 0, 0, true, false));
    // Across the axis the children lie side by side, so the largest value counts and not the sum:
    // 40 + 10, 60 + 10, and 2.
    EXPECT_FLOAT_EQ(totals.min, 50);
    EXPECT_FLOAT_EQ(totals.preferred, 70);
    EXPECT_FLOAT_EQ(totals.flexible, 2);
}

TEST(LayoutCalculatorTest, GridCells) {
    GridLayoutSettings base;
    base.padding = {5, 5, 5, 5};
    base.cellSize = {100, 100};
    base.spacing = {10, 10};
    struct Case {
        const char* name;
        int count;
        Vector2 size;
        GridLayoutSettings settings;
        std::vector<Vector2> expected;
    };
    // Works on a copy of the base settings, so a change made for one case cannot reach another.
    auto with = [&](auto change) {
        GridLayoutSettings s = base;
        change(s);
        return s;
    };
    // Flexible: 335 less 10 padding holds three columns, as 3 * 100 + 2 * 10 = 320. The fixed
    // cases keep the default constraintCount, and their positions need it to be 2. A start corner
    // on the right or at the bottom mirrors cells within the block they occupy, not within the
    // whole rectangle. Centred: the block counts only the two columns in use, 210 wide, so it
    // starts at 5 + (400 - 210) / 2 = 100.
    const Case cases[] = {
        {"flexible fills rows", 5, {335, 500}, base, {{5, 5}, {115, 5}, {225, 5}, {5, 115}, {115, 115}}},
        {"fixed columns from the right",
         3,
         {500, 500},
         with([](GridLayoutSettings& s) {
             s.constraint = GridConstraint::FixedColumnCount;
             s.startCorner = GridCorner::UpperRight;
         }),
         {{115, 5}, {5, 5}, {115, 115}}},
        {"fixed rows, vertical first",
         3,
         {500, 500},
         with([](GridLayoutSettings& s) {
             s.constraint = GridConstraint::FixedRowCount;
             s.startAxis = GridAxis::Vertical;
         }),
         {{5, 5}, {5, 115}, {115, 5}}},
        {"from the lower left",
         3,
         {500, 500},
         with([](GridLayoutSettings& s) {
             s.constraint = GridConstraint::FixedColumnCount;
             s.startCorner = GridCorner::LowerLeft;
         }),
         {{5, 115}, {115, 115}, {5, 5}}},
        {"centred",
         2,
         {410, 210},
         with([](GridLayoutSettings& s) {
             s.alignment = {0.5f, 0.5f};
         }),
         {{100, 55}, {210, 55}}},
        {"empty", 0, {100, 100}, base, {}},
    };
    for (const Case& c : cases) {
        const std::vector<Vector2> cells = LayoutCalculator::ArrangeGrid(c.count, c.size, c.settings);
        ASSERT_EQ(cells.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < cells.size(); ++i) {
            EXPECT_NEAR(cells[i].x, c.expected[i].x, 1e-3f) << c.name << " cell " << i;
            EXPECT_NEAR(cells[i].y, c.expected[i].y, 1e-3f) << c.name << " cell " << i;
        }
    }
}

TEST(LayoutCalculatorTest, GridSizes) {
    GridLayoutSettings grid;
    grid.cellSize = {200, 250};
    grid.spacing = {10, 20};
    grid.constraint = GridConstraint::FixedColumnCount;
    grid.constraintCount = 4;
    EXPECT_FLOAT_EQ(LayoutCalculator::GridWidth(40, grid).preferred, 830);
    EXPECT_FLOAT_EQ(LayoutCalculator::GridHeight(40, 0, grid).preferred, 10 * 250 + 9 * 20);

    grid.constraint = GridConstraint::FixedRowCount;
    grid.constraintCount = 3;
    // Seven cells in three rows need 7/3 rounded up, so three columns.
    EXPECT_FLOAT_EQ(LayoutCalculator::GridWidth(7, grid).min, 3 * 200 + 2 * 10);
    EXPECT_FLOAT_EQ(LayoutCalculator::GridHeight(7, 0, grid).min, 3 * 250 + 2 * 20);

    grid.constraint = GridConstraint::Flexible;
    grid.padding = {10, 10, 0, 0};
    // A flexible grid can shrink to a single column: 200 plus 20 padding. Its preferred width is
    // expected to hold four columns, the square root of 10 rounded up.
    EXPECT_FLOAT_EQ(LayoutCalculator::GridWidth(10, grid).min, 220);
    EXPECT_FLOAT_EQ(LayoutCalculator::GridWidth(10, grid).preferred, 20 + 4 * 200 + 3 * 10);
    // The height follows from how many columns the current width holds (here 3, so 4 rows).
    EXPECT_FLOAT_EQ(LayoutCalculator::GridHeight(10, 650, grid).preferred, 4 * 250 + 3 * 20);
    // No column fits into a width of 0, but at least one is assumed, so all ten cells stack up.
    EXPECT_FLOAT_EQ(LayoutCalculator::GridHeight(10, 0, grid).preferred, 10 * 250 + 9 * 20);
}

}  // namespace
}  // namespace Engine
