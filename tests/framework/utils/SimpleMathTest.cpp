/*
 * Checks weighted choice, circle sampling, range tests and random rotation. The weighted choice
 * takes its random source as an argument, so each draw is fixed by the test; the random rotation
 * is checked by a property that holds for any draw.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/math/Mathf.h"
#include "framework/utils/SimpleMath.h"

namespace Kelvane::Utils {
namespace {

using Engine::Vector3;

// Weights 1, 2, 3 have running totals 1, 3, 6, and the first total above the draw wins: 0 gives a,
// 1 and 2 give b, 3 to 5 give c. Weights 0, 0, 5 skip the first two even for a draw of 0.
TEST(SimpleMath, WeightedChoiceWalksRunningTotalsAgainstTheDraw) {
    const std::vector<std::string> items{"a", "b", "c"};
    struct Case {
        std::vector<int> weights;
        int drawn;  // what the injected source answers
        const char* expected;
        int expectedSum;  // the upper bound asked for; -1 when no draw is made
    };
    const Case cases[] = {
        {{1, 2, 3}, 0, "a", 6}, {{1, 2, 3}, 1, "b", 6}, {{1, 2, 3}, 2, "b", 6}, {{1, 2, 3}, 3, "c", 6},
        {{1, 2, 3}, 5, "c", 6}, {{0, 0, 5}, 0, "c", 5}, {{0, 0, 5}, 4, "c", 5}, {{0, 0, 0}, 0, "a", -1},
    };
    for (const Case& c : cases) {
        // Stays -1 when the source is never asked, as with all-zero weights, where the first item
        // is returned.
        int askedMax = -1;
        const auto source = [&](int min, int max) {
            EXPECT_EQ(min, 0);
            askedMax = max;
            return c.drawn;
        };
        EXPECT_EQ(SimpleMath::GetRandomWithWeight(items, c.weights, source), c.expected) << "drawn " << c.drawn;
        EXPECT_EQ(askedMax, c.expectedSum);
    }
}

TEST(SimpleMath, CirclePointsComeOnePerStepWithoutRepeatingTheFirst) {
    for (int n = 1; n <= 16; ++n) {
        // The step is a rounded float, so n steps may end slightly before or after the full turn;
        // the count must be n either way.
        const float step = Engine::Mathf::PI * 2.0f / static_cast<float>(n);
        EXPECT_EQ(SimpleMath::GetCirclePoint(Vector3::zero(), 1.0f, step).size(), static_cast<size_t>(n)) << n;
    }
    // A full turn is about 6.283, so steps of 0.1 give the angles 0 to 6.2, which are 63 points.
    EXPECT_EQ(SimpleMath::GetCirclePoint(Vector3::zero(), 1.0f).size(), 63u) << "default step 0.1";
    EXPECT_EQ(SimpleMath::GetCirclePoint(Vector3::zero(), 1.0f, 4.0f).size(), 2u);
    // A step of zero would never get round the circle, so no points are returned.
    EXPECT_TRUE(SimpleMath::GetCirclePoint(Vector3::zero(), 1.0f, 0.0f).empty());

    const auto points = SimpleMath::GetCirclePoint(Vector3(1, 5, 2), 2.0f, Engine::Mathf::PI / 2.0f);
    ASSERT_EQ(points.size(), 4u);
    const Vector3 expected[] = {{3, 5, 2}, {1, 5, 4}, {-1, 5, 2}, {1, 5, 0}};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_LT(Vector3::Distance(points[i], expected[i]), 1e-5f) << i;
}

TEST(SimpleMath, InRangeIgnoresHeightUnlessAsked) {
    float sqr = 0;
    EXPECT_TRUE(SimpleMath::InRange(Vector3(0, 10, 3), Vector3::zero(), 3.0f)) << "exactly on the circle counts";
    EXPECT_FALSE(SimpleMath::InRange(Vector3(0, 10, 3), Vector3::zero(), 3.0f, sqr, true));
    // The squared distance with height is 10 * 10 + 3 * 3 = 109, against a squared range of 9.
    EXPECT_FLOAT_EQ(sqr, 109.0f);
    EXPECT_FALSE(SimpleMath::InRange(Vector3(0, 0, 3.01f), Vector3::zero(), 3.0f));
}

TEST(SimpleMath, RandomRotationAboutTheVerticalOnlyKeepsUpUp) {
    for (int i = 0; i < 20; ++i) {
        const Vector3 up = SimpleMath::RandomRotation(true) * Vector3::up();
        EXPECT_LT(Vector3::Distance(up, Vector3::up()), 1e-5f);
    }
}

}  // namespace
}  // namespace Kelvane::Utils
