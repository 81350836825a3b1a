/*
 * Checks EvaluateEase against a table of reference values, then uses a hand-made AnimationCurve as
 * the ease of a running tween. The table part calls the function directly, while the curve part
 * steps frames through the fixture and reads the variable the tween writes. Some expected values
 * lie below 0 or above 1, so the result of an ease or curve must not be clamped, although its
 * input is.
 */
#include <gtest/gtest.h>

#include "engine/math/AnimationCurve.h"
#include "tests/engine/tween/TweenFixture.h"

namespace Engine::Testing {
namespace {

TEST(Ease, EachEaseAtAFewPoints) {
    struct Case {
        Ease ease;
        float quarter;
        float half;
    };
    // Reference values of the standard ease family.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.5f},
        {Ease::InSine, 0.0761205f, 0.2928932f},
        {Ease::OutSine, 0.3826834f, 0.7071068f},
        {Ease::InOutSine, 0.1464466f, 0.5f},
        {Ease::InQuad, 0.0625f, 0.25f},
        {Ease::OutQuad, 0.4375f, 0.75f},
        {Ease::InOutQuad, 0.125f, 0.5f},
        {Ease::InCubic, 0.015625f, 0.125f},
        {Ease::OutCubic, 0.578125f, 0.875f},
        {Ease::InOutCubic, 0.0625f, 0.5f},
        {Ease::InQuart, 0.00390625f, 0.0625f},
        {Ease::OutQuart, 0.68359375f, 0.9375f},
        {Ease::InOutQuart, 0.03125f, 0.5f},
        {Ease::InQuint, 0.0009765625f, 0.03125f},
        {Ease::OutQuint, 0.7626953f, 0.96875f},
        {Ease::InOutQuint, 0.015625f, 0.5f},
        {Ease::InExpo, 0.0055243f, 0.03125f},
        {Ease::OutExpo, 0.8232233f, 0.96875f},
        {Ease::InOutExpo, 0.015625f, 0.5f},
        {Ease::InCirc, 0.0317542f, 0.1339746f},
        {Ease::OutCirc, 0.6614378f, 0.8660254f},
        {Ease::InOutCirc, 0.0669873f, 0.5f},
        {Ease::InElastic, -0.0055243f, -0.015625f},
        {Ease::OutElastic, 0.9116117f, 1.015625f},
        {Ease::InOutElastic, 0.0119688f, 0.5f},
        {Ease::InBack, -0.0641366f, -0.0876975f},
        {Ease::OutBack, 0.8174097f, 1.0876975f},
        {Ease::InOutBack, -0.0996818f, 0.5f},
        {Ease::InBounce, 0.0273438f, 0.234375f},
        {Ease::OutBounce, 0.4726563f, 0.765625f},
        {Ease::InOutBounce, 0.1171875f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        // The exponential formula 2^(10t - 10) gives about 0.001 at 0, far outside this tolerance,
        // so the end points must be met exactly.
        EXPECT_NEAR(EvaluateEase(c.ease, 0.0f), 0.0f, 1e-6f);
        // The quarter point tells the in-out eases apart, since they all pass through 0.5 at half
        // time.
        EXPECT_NEAR(EvaluateEase(c.ease, 0.25f), c.quarter, 1e-5f);
        EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.half, 1e-5f);
        EXPECT_NEAR(EvaluateEase(c.ease, 1.0f), 1.0f, 1e-6f);
        EXPECT_NEAR(EvaluateEase(c.ease, 2.0f), 1.0f, 1e-6f);  // progress is clamped
    }
}

using CurveEase = TweenTest;

TEST_F(CurveEase, AuthoredCurveShapesTheTween) {
    // Up to 1.5 at half time, then back to 1: an overshoot drawn by hand.
    const AnimationCurve curve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.5f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
    float value = 0.0f;
    Linear(value, 10.0f, 2.0f).SetEase(curve);
    Run(0.5f);
    // After 0.5 s of 2 s the curve gives half of 1.5, and 0.75 * 10 = 7.5.
    EXPECT_NEAR(value, 7.5f, 1e-4f);  // curve at 0.25: halfway up the smooth first segment
    Run(0.5f);
    // The key at half time gives 1.5 * 10 = 15, past the end value of 10.
    EXPECT_NEAR(value, 15.0f, 1e-4f);
    Run(1.0f);
    EXPECT_NEAR(value, 10.0f, 1e-4f);
}

}  // namespace
}  // namespace Engine::Testing
