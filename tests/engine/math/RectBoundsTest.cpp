/*
 * Checks the flat rectangle and the 3D box, which treat their borders differently. Rect includes
 * its minimum edges but not its maximum ones, and rectangles that merely touch do not overlap.
 * Bounds includes all its faces, and touching boxes do intersect. The box test changes one object
 * as it goes, so its later expectations build on the earlier steps.
 */
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/Rect.h"
#include "tests/engine/math/MathTestSupport.h"

using Engine::Bounds;
using Engine::Rect;
using Engine::Vector2;
using Engine::Vector3;

TEST(RectTest, EdgesContainsAndOverlaps) {
    // The arguments are x, y, width and height, so the maximum edges are 1 + 4 and 2 + 3;
    // MinMaxRect below takes the two corners instead.
    const Rect r(1, 2, 4, 3);
    EXPECT_EQ(r.xMin(), 1);
    EXPECT_EQ(r.xMax(), 5);
    EXPECT_EQ(r.yMin(), 2);
    EXPECT_EQ(r.yMax(), 5);
    EXPECT_EQ(r.center(), Vector2(3, 3.5f));
    EXPECT_EQ(r.size(), Vector2(4, 3));
    EXPECT_EQ(r.position(), Vector2(1, 2));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 5), r);
    EXPECT_EQ(Rect(Vector2(1, 2), Vector2(4, 3)), r);

    const struct {
        Vector2 point;
        bool inside;
    } points[] = {{{1, 2}, true}, {{4.99f, 4.99f}, true}, {{5, 3}, false}, {{3, 5}, false}, {{0.99f, 3}, false}};
    for (const auto& c : points) {
        EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.x << "," << c.point.y;
    }
    // A negative width still spans the same area.
    EXPECT_TRUE(Rect(5, 2, -4, 3).Contains({2, 3}));

    const struct {
        Rect other;
        bool overlaps;
    } others[] = {{{4, 4, 2, 2}, true}, {{5, 2, 1, 1}, false}, {{0, 0, 10, 10}, true}, {{2, 5, 1, 1}, false}};
    for (const auto& c : others) {
        EXPECT_EQ(r.Overlaps(c.other), c.overlaps) << c.other.x << "," << c.other.y;
        // Overlap must not depend on which rectangle is asked.
        EXPECT_EQ(c.other.Overlaps(r), c.overlaps) << c.other.x << "," << c.other.y;
    }
}

TEST(BoundsTest, ContainsIntersectsEncapsulatesAndMeasures) {
    // The constructor takes the centre and the full size but stores half of it: extents (1, 2, 3)
    // around (0, 1, 0).
    Bounds b({0, 1, 0}, {2, 4, 6});
    EXPECT_EQ(b.extents, Vector3(1, 2, 3));
    EXPECT_EQ(b.min(), Vector3(-1, -1, -3));
    EXPECT_EQ(b.max(), Vector3(1, 3, 3));
    EXPECT_EQ(b.size(), Vector3(2, 4, 6));
    EXPECT_TRUE(b.Contains({1, 3, -3}));
    EXPECT_FALSE(b.Contains({1.01f, 0, 0}));
    EXPECT_TRUE(b.Intersects(Bounds({2, 1, 0}, {2, 2, 2})));  // touching faces
    EXPECT_FALSE(b.Intersects(Bounds({2.1f, 1, 0}, {2, 2, 2})));

    const struct {
        Vector3 point, closest;
        float sqrDistance;
    } cases[] = {{{0, 0, 0}, {0, 0, 0}, 0}, {{4, 1, 0}, {1, 1, 0}, 9}, {{3, 5, -5}, {1, 3, -3}, 12}};
    for (const auto& c : cases) {
        EXPECT_EQ(b.ClosestPoint(c.point), c.closest);
        EXPECT_FLOAT_EQ(b.SqrDistance(c.point), c.sqrDistance);
    }

    // Only the maximum x grows, so the centre moves to x = 2 while the other sides stay put.
    b.Encapsulate(Vector3(5, 0, 0));
    EXPECT_EQ(b.min(), Vector3(-1, -1, -3));
    EXPECT_EQ(b.max(), Vector3(5, 3, 3));
    // This box reaches from y = -11 to -9, which lowers the minimum y and changes nothing else.
    b.Encapsulate(Bounds({0, -10, 0}, {1, 2, 1}));
    EXPECT_EQ(b.min(), Vector3(-1, -11, -3));
    EXPECT_EQ(b.max(), Vector3(5, 3, 3));
}
