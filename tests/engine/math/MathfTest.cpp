/*
 * Pins down the scalar helpers: rounding, wrapping of ranges and angles, interpolation, damped
 * motion and powers of two. Most checks run from tables of inputs and expected results, chosen
 * around ties, negative input and range ends. The damping test differs in that it carries a
 * velocity from one call to the next.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>

using Engine::Mathf;

// Exact halves go to the even neighbour, so 2.5 gives 2 but 3.5 gives 4. The values 2.4999 and
// 2.5001 show that anything off the half rounds to the nearest integer as usual.
TEST(MathfTest, RoundingSendsHalvesToEven) {
    const struct {
        float value;
        int expected;
    } cases[] = {{2.5f, 2},  {3.5f, 4},    {-2.5f, -2},  {-3.5f, -4}, {0.5f, 0}, {1.5f, 2},
                 {-0.5f, 0}, {2.4999f, 2}, {2.5001f, 3}, {-1.6f, -2}, {7.0f, 7}};
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected) << c.value;
        EXPECT_EQ(Mathf::Round(c.value), static_cast<float>(c.expected)) << c.value;
    }
    // Floor goes towards negative infinity, where a plain cast to int would cut -0.5 to 0.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
}

TEST(MathfTest, RepeatPingPongAndAngles) {
    const struct {
        float t, length, repeat, pingPong;
    } wraps[] = {{5.0f, 3.0f, 2.0f, 1.0f},
                 {-1.0f, 3.0f, 2.0f, 1.0f},
                 {3.0f, 3.0f, 0.0f, 3.0f},
                 {7.5f, 2.5f, 0.0f, 2.5f},
                 {0.25f, 1.0f, 0.25f, 0.25f}};
    for (const auto& c : wraps) {
        EXPECT_FLOAT_EQ(Mathf::Repeat(c.t, c.length), c.repeat) << c.t << " " << c.length;
        EXPECT_FLOAT_EQ(Mathf::PingPong(c.t, c.length), c.pingPong) << c.t << " " << c.length;
    }

    const struct {
        float current, target, delta;
    } angles[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, -180, 180}, {0, 540, 180}, {-720, 45, 45}};
    for (const auto& c : angles) {
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.delta) << c.current << " -> " << c.target;
    }
    // The result is not wrapped: 350 plus half of the 20 degree delta is 360, and t = 2 is clamped
    // to 1, giving 370.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 2.0f), 370.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // The step of 30 exceeds the 20 degrees left, so the target comes back as passed in, 10 and
    // not 370.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

TEST(MathfTest, InterpolationAndSteps) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    // Equal ends would divide by zero; the agreed answer is 0.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);
    // 3 * 0.25² - 2 * 0.25³ is 0.15625, scaled by the range of 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(1.0f, 5.0f, 1.5f), 2.5f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(1.0f, -5.0f, 1.5f), -0.5f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(1.0f, 2.0f, 1.5f), 2.0f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    // Guards the zero case, where a tolerance scaled only by the inputs would itself be 0.
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

TEST(MathfTest, SmoothDampStepsTowardsTargetWithoutOvershoot) {
    float velocity = 0.0f;
    // One step from rest: omega 2, decay 1 / (1 + 0.2 + 0.48 * 0.04 + 0.235 * 0.008).
    float x = Mathf::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.1f);
    // The decay is 1 / 1.22108, about 0.81895. The position is 10 - (10 + 2) * 0.81895 and the
    // velocity 4 * 0.81895.
    EXPECT_NEAR(x, 0.172632f, 1e-5f);
    EXPECT_NEAR(velocity, 3.275790f, 1e-5f);

    float previous = x;
    // The velocity is passed by reference and carries over between steps, so this is one
    // continuous motion of 20 time units. Each step must neither pass the target nor move back.
    for (int i = 0; i < 200; ++i) {
        x = Mathf::SmoothDamp(x, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.1f);
        ASSERT_LE(x, 10.0f);
        ASSERT_GE(x, previous);
        previous = x;
    }
    EXPECT_NEAR(x, 10.0f, 1e-3f);

    // maxSpeed 1 over smoothTime 1 pulls as a target 1 unit away would.
    float cappedVelocity = 0.0f;
    float nearVelocity = 0.0f;
    const float capped = Mathf::SmoothDamp(0.0f, 100.0f, cappedVelocity, 1.0f, 1.0f, 0.1f);
    const float near = Mathf::SmoothDamp(0.0f, 1.0f, nearVelocity, 1.0f, Mathf::Infinity, 0.1f);
    EXPECT_FLOAT_EQ(capped, near);
    EXPECT_FLOAT_EQ(cappedVelocity, nearVelocity);

    // A zero time step at the target leaves everything still and finite.
    velocity = 0.0f;
    // A velocity worked out as distance over time would be 0 / 0 here. NaN equals nothing, so
    // these exact comparisons would catch it.
    EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 5.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(MathfTest, PowersOfTwo) {
    const struct {
        int value;
        bool isPower;
        int next, closest;
    } cases[] = {{0, false, 0, 0},          {1, true, 1, 1},
                 {2, true, 2, 2},           {3, false, 4, 4},
                 {5, false, 8, 4},          {6, false, 8, 8},
                 {1000, false, 1024, 1024}, {1025, false, 2048, 1024},
                 {-4, false, 0, 0},         {1 << 30, true, 1 << 30, 1 << 30}};
    // Zero and negative input give 0. Ties in closest go up: 6 is 2 away from both 4 and 8 and
    // gives 8, while 5 is nearer to 4.
    for (const auto& c : cases) {
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.isPower) << c.value;
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.closest) << c.value;
    }
    // The true nearest power, 2^31, does not fit in an int, so the largest one that does is
    // expected. This stands outside the table because the next power up has no int value either.
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(2147483647), 1 << 30);
}
