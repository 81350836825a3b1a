/*
 * Checks the vector types: length, equality, arithmetic, angles, movement, damping and spherical
 * blending. Vector3 gets the fullest coverage, with Vector2 and Vector4 sampled where they share a
 * rule. Exact-looking EXPECT_EQ checks on vectors go through their own operator==, which allows a
 * small distance, while ExpectVectorNear is used where the tolerance must be chosen. Damping is
 * checked against the scalar Mathf version.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "tests/engine/math/MathTestSupport.h"

using Engine::Mathf;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;

// A length of 1e-5 or less gives zero rather than a direction made of rounding noise; 2e-5 is
// already long enough to give a unit vector.
TEST(VectorTest, NormalizeTurnsVectorsShorterThanThresholdIntoZero) {
    const struct {
        Vector3 v;
        Vector3 expected;
    } cases[] = {{{3, 0, 4}, {0.6f, 0, 0.8f}},
                 {{2e-5f, 0, 0}, {1, 0, 0}},
                 {{1e-5f, 0, 0}, {0, 0, 0}},
                 {{0, -9e-6f, 0}, {0, 0, 0}},
                 {{0, 0, 0}, {0, 0, 0}}};
    for (const auto& c : cases) {
        ExpectVectorNear(c.v.normalized(), c.expected, 1e-6f);
        // Normalize changes the vector itself, so it works on a copy of the table entry and must
        // agree with normalized().
        Vector3 inPlace = c.v;
        inPlace.Normalize();
        ExpectVectorNear(inPlace, c.expected, 1e-6f);
    }
    EXPECT_EQ(Vector2(1e-5f, 0).normalized(), Vector2::zero());
    EXPECT_EQ(Vector2(0, 2e-5f).normalized(), Vector2::up());
    EXPECT_EQ(Vector4(0, 0, 0, 5).normalized(), Vector4(0, 0, 0, 1));
    EXPECT_EQ(Vector4(0, 0, 0, 5e-6f).normalized(), Vector4::zero());
}

TEST(VectorTest, EqualityAllowsSquaredDistanceBelowOneInTenBillion) {
    const Vector3 a(1, 2, 3);
    // Off by 5e-6, squared 2.5e-11, is under the limit of 1e-10; 2e-5 squared is 4e-10 and over
    // it.
    EXPECT_TRUE(a == Vector3(1, 2, 3.000005f));
    EXPECT_FALSE(a == Vector3(1, 2, 3.00002f));
    EXPECT_TRUE(a != Vector3(1.00002f, 2, 3));
    EXPECT_TRUE(Vector2(1, 1) == Vector2(1.000005f, 1));
    EXPECT_FALSE(Vector2(1, 1) == Vector2(1.00002f, 1));
}

TEST(VectorTest, ArithmeticIndexingAndConversions) {
    Vector3 v(1, 2, 3);
    EXPECT_EQ(v + Vector3(1, 1, 1), Vector3(2, 3, 4));
    EXPECT_EQ(v - Vector3(1, 1, 1), Vector3(0, 1, 2));
    EXPECT_EQ(2.0f * v, Vector3(2, 4, 6));
    EXPECT_EQ(v / 2.0f, Vector3(0.5f, 1, 1.5f));
    EXPECT_EQ(-v, Vector3(-1, -2, -3));
    EXPECT_EQ(Vector3::Scale(v, {2, 0, -1}), Vector3(2, 0, -3));
    // Writes through the index operator; from here on v is (1, 2, 7).
    v[2] = 7;
    EXPECT_EQ(v.z, 7);
    EXPECT_EQ(static_cast<const Vector3&>(v)[1], 2);
    // A bad index throws instead of reaching past the components.
    EXPECT_THROW(v[3], std::out_of_range);
    EXPECT_THROW(Vector2()[-1], std::out_of_range);
    EXPECT_EQ(Vector2(v), Vector2(1, 2));
    // Widening fills z with 0; narrowing from Vector4 on the next line drops w.
    EXPECT_EQ(Vector3(Vector2(4, 5)), Vector3(4, 5, 0));
    EXPECT_EQ(Vector3(Vector4(Vector3(1, 2, 3), 9)), Vector3(1, 2, 3));
    // Fixes the handedness: swapping the arguments would give left.
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {2, 4, 6}, 1.5f), Vector3(2, 4, 6));
    EXPECT_EQ(Vector3::LerpUnclamped({0, 0, 0}, {2, 4, 6}, 1.5f), Vector3(3, 6, 9));
    EXPECT_EQ(Vector3::Min({1, 5, -2}, {3, 0, -1}), Vector3(1, 0, -2));
    EXPECT_EQ(Vector3::Max({1, 5, -2}, {3, 0, -1}), Vector3(3, 5, -1));
}

TEST(VectorTest, AnglesInDegrees) {
    const struct {
        Vector3 from, to, axis;
        float angle, signedAngle;
    } cases[] = {
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}, 90, -90},   {{1, 0, 0}, {0, 0, -1}, {0, 1, 0}, 90, 90},
        {{1, 0, 0}, {-2, 0, 0}, {0, 1, 0}, 180, 180}, {{1, 1, 0}, {1, 0, 0}, {0, 0, 1}, 45, -45},
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, 0, 0},      {{3, 0, 0}, {5, 0, 0}, {0, 1, 0}, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.angle, 1e-3f);
        EXPECT_NEAR(Vector3::SignedAngle(c.from, c.to, c.axis), c.signedAngle, 1e-3f);
    }
    EXPECT_NEAR(Vector2::Angle({1, 0}, {0, -1}), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {0, 1}), 90.0f, 1e-4f);
    EXPECT_NEAR(Vector2::SignedAngle({1, 0}, {1, -1}), -45.0f, 1e-4f);
}

TEST(VectorTest, MovementClampingAndProjection) {
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), Vector3(3, 0, 0));
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), Vector3(1, 0, 0));
    // A negative step moves away from the target.
    EXPECT_EQ(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, -1), Vector3(-1, 0, 0));
    EXPECT_EQ(Vector2::MoveTowards({0, 0}, {0, 10}, 4), Vector2(0, 4));
    EXPECT_EQ(Vector4::MoveTowards({0, 0, 0, 0}, {0, 0, 0, 10}, 4), Vector4(0, 0, 0, 4));
    // Length 10 is cut to 5 by halving each component; the shorter vector on the next line stays
    // as it is.
    EXPECT_EQ(Vector3::ClampMagnitude({0, 6, 8}, 5), Vector3(0, 3, 4));
    EXPECT_EQ(Vector3::ClampMagnitude({0, 0.6f, 0.8f}, 5), Vector3(0, 0.6f, 0.8f));
    EXPECT_EQ(Vector2::ClampMagnitude({6, 8}, 5), Vector2(3, 4));
    // The axis need not have unit length: the dot product 8 over its squared length 4 gives 2
    // times (0, 2, 0). A zero axis, next, must not divide by zero.
    EXPECT_EQ(Vector3::Project({3, 4, 5}, {0, 2, 0}), Vector3(0, 4, 0));
    EXPECT_EQ(Vector3::Project({3, 4, 5}, Vector3::zero()), Vector3::zero());
    EXPECT_EQ(Vector3::ProjectOnPlane({3, 4, 5}, {0, 2, 0}), Vector3(3, 0, 5));
    // The part along the normal changes sign and the rest stays.
    EXPECT_EQ(Vector3::Reflect({1, -1, 0}, Vector3::up()), Vector3(1, 1, 0));
    EXPECT_EQ(Vector2::Reflect({1, -1}, Vector2::up()), Vector2(1, 1));
}

TEST(VectorTest, SmoothDampMatchesScalarAlongAnAxisAndStopsOnTarget) {
    Vector3 velocity;
    float scalarVelocity = 0;
    const Vector3 step = Vector3::SmoothDamp({0, 0, 0}, {0, 0, 10}, velocity, 1.0f, Mathf::Infinity, 0.1f);
    const float scalar = Mathf::SmoothDamp(0, 10, scalarVelocity, 1.0f, Mathf::Infinity, 0.1f);
    ExpectVectorNear(step, {0, 0, scalar}, 1e-6f);
    ExpectVectorNear(velocity, {0, 0, scalarVelocity}, 1e-6f);

    // A large step overshoots and is pulled back exactly onto the target, standing still.
    Vector2 velocity2(0, 50);
    // Omega is 20 and the decay 1 / 294, so the undamped formula would land near y = 1.048, past
    // the target at 1. The step must end on the target with its velocity cleared.
    EXPECT_EQ(Vector2::SmoothDamp({0, 0}, {0, 1}, velocity2, 0.1f, Mathf::Infinity, 0.5f), Vector2(0, 1));
    EXPECT_EQ(velocity2, Vector2::zero());

    // maxSpeed limits the pull to maxSpeed * smoothTime of distance.
    Vector3 cappedVelocity;
    Vector3 nearVelocity;
    // The pull is limited to 2 * 1 = 2 units, so a target 100 away must act like one 2 away
    // without a speed limit.
    const Vector3 capped = Vector3::SmoothDamp({0, 0, 0}, {100, 0, 0}, cappedVelocity, 1.0f, 2.0f, 0.1f);
    const Vector3 nearer = Vector3::SmoothDamp({0, 0, 0}, {2, 0, 0}, nearVelocity, 1.0f, Mathf::Infinity, 0.1f);
    ExpectVectorNear(capped, nearer, 1e-6f);
}

TEST(VectorTest, SlerpTurnsDirectionAndBlendsLength) {
    // Direction and length blend separately: 45 degrees between the two, with length halfway from
    // 1 to 3.
    ExpectVectorNear(Vector3::Slerp({1, 0, 0}, {0, 0, 3}, 0.5f), Vector3(0.70710678f, 0, 0.70710678f) * 2.0f);
    // t is clamped, so values past either end give that end.
    ExpectVectorNear(Vector3::Slerp({1, 0, 0}, {0, 0, 3}, 2.0f), {0, 0, 3});
    ExpectVectorNear(Vector3::Slerp({1, 0, 0}, {0, 0, 3}, -1.0f), {1, 0, 0});
    // The angle is about 0.0005 radians, where dividing by its sine would magnify rounding; the
    // midpoint must still come out.
    ExpectVectorNear(Vector3::Slerp({2, 0, 0}, {2, 0.001f, 0}, 0.5f), {2, 0.0005f, 0});
    // Opposite directions still turn through a perpendicular, keeping the length.
    const Vector3 half = Vector3::Slerp({0, 0, 1}, {0, 0, -1}, 0.5f);
    // Many perpendiculars are equally good, so only the length and the missing z part are fixed.
    EXPECT_NEAR(half.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(half.z, 0.0f, 1e-5f);
    // A zero vector has no direction to turn from, so the result takes the other one's direction
    // at a quarter of its length.
    ExpectVectorNear(Vector3::Slerp(Vector3::zero(), {0, 4, 0}, 0.25f), {0, 1, 0});
}
