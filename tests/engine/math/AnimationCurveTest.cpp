#include <gtest/gtest.h>

#include "engine/math/AnimationCurve.h"

namespace Engine {
namespace {

TEST(AnimationCurve, HermiteBetweenKeysAndHeldOutside) {
    // A straight line (slopes 1), a flat-ended S and a rise with a steep start, keys given out of order.
    AnimationCurve curve({{2.0f, 1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.0f}});
    curve.AddKey({3.0f, 3.0f, 0.0f, 0.0f});
    struct Case {
        float time;
        float value;
    };
    const Case cases[] = {
        {-1.0f, 0.0f},    {0.0f, 0.0f}, {0.25f, 0.25f},   {0.5f, 0.5f}, {1.0f, 1.0f},  // line
        {1.5f, 1.0f},                                                                  // flat between two 1s
        {2.25f, 1.3125f}, {2.5f, 2.0f}, {2.75f, 2.6875f},                              // smooth step from 1 to 3
        {3.0f, 3.0f},     {9.0f, 3.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(curve.Evaluate(c.time), c.value, 1e-5f) << "at " << c.time;
    }
    ASSERT_EQ(curve.keys().size(), 4u);
    EXPECT_FLOAT_EQ(curve.keys()[1].time, 1.0f);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
}

}  // namespace
}  // namespace Engine
