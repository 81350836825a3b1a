/*
 * Checks rotations mainly by turning known vectors and by comparing whole rotations, since q and
 * -q stand for the same one. Euler angles are built and read back, then rotations made from
 * directions, axes and pairs of vectors are checked, and finally the blends between two rotations.
 * Zero-length input, opposite directions and poles appear throughout, because the usual formulas
 * divide by zero or lose an axis there.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include "engine/math/Random.h"
#include "tests/engine/math/MathTestSupport.h"

using Engine::Quaternion;
using Engine::Vector3;

// The table uses quarter turns whose results differ if two axes are swapped, so it fixes both the
// order and the turning direction.
TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    const struct {
        Vector3 euler, input, expected;
    } cases[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},
        {{0, 0, 90}, Vector3::right(), Vector3::up()},
        // X before Y: forward tips down first, and the yaw leaves it there.
        {{90, 90, 0}, Vector3::forward(), Vector3::down()},
        // Z before Y: up rolls to the left, then yaw turns left into forward.
        {{0, 90, 90}, Vector3::up(), Vector3::forward()},
        // Z before X: right rolls up, then the pitch turns up towards forward.
        {{90, 0, 90}, Vector3::right(), Vector3::forward()},
    };
    for (const auto& c : cases) {
        ExpectVectorNear(Quaternion::Euler(c.euler) * c.input, c.expected, 1e-5f);
    }
    // Products act from right to left: roll 40 about forward, then pitch 30, then yaw 20. Euler
    // takes its arguments as x, y, z, hence 30, 20, 40.
    const Quaternion composed = Quaternion::AngleAxis(20, Vector3::up()) * Quaternion::AngleAxis(30, Vector3::right()) *
                                Quaternion::AngleAxis(40, Vector3::forward());
    ExpectSameRotation(Quaternion::Euler(30, 20, 40), composed);
}

// Angles are read back as one fixed choice among the equivalent ones: pitch within 90 degrees of
// level, and each angle wrapped, as 725 becomes 5 and -30 becomes 330.
TEST(QuaternionTest, EulerAnglesRoundTripIntoZeroTo360) {
    const struct {
        Vector3 input, expected;
    } cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, 200, -10}, {330, 200, 350}},
        {{10, 370, 725}, {10, 10, 5}},
        {{0, -90, 0}, {0, 270, 0}},
        {{89, 0, 0}, {89, 0, 0}},
        {{271, 1, 2}, {271, 1, 2}},
        // Pitch past the pole reads back as the equivalent pitch under 90 with yaw and roll flipped.
        {{120, 0, 0}, {60, 180, 180}},
    };
    for (const auto& c : cases) {
        const Vector3 e = Quaternion::Euler(c.input).eulerAngles();
        // The cases at 89 and 271 are one degree from a pole, where small errors in the quaternion
        // grow in the angles, hence the wider tolerance.
        ExpectVectorNear(e, c.expected, 2e-3f);
        for (float angle : {e.x, e.y, e.z}) {
            EXPECT_GE(angle, 0.0f);
            // A tiny negative angle plus 360 rounds to exactly 360 in float, so the upper end
            // needs its own check.
            EXPECT_LT(angle, 360.0f);
        }
    }
    // Straight up or down the yaw and roll share an axis; any split must give the same rotation.
    for (const Vector3 euler : {Vector3(90, 30, 20), Vector3(-90, 30, 20), Vector3(90, 0, 45)}) {
        // At pitch 90 only yaw minus roll matters: (90, 30, 20) equals (90, 10, 0). At pitch -90
        // it is their sum. So rotations are compared here, not angles.
        const Quaternion q = Quaternion::Euler(euler);
        ExpectSameRotation(Quaternion::Euler(q.eulerAngles()), q);
    }
    // The fixed seed makes the same 500 rotations come up in each run.
    Engine::Random::InitState(7);
    for (int i = 0; i < 500; ++i) {
        const Quaternion q = Engine::Random::rotation();
        ExpectSameRotation(Quaternion::Euler(q.eulerAngles()), q);
    }
}

// Up is a hint, not an exact demand. For forward (0, -1, 1) it is not perpendicular, and the
// result pitches down 45 degrees without roll. Forward need not have unit length.
TEST(QuaternionTest, LookRotationPointsForwardAndKeepsUpright) {
    const struct {
        Vector3 forward, up, expectedEuler;
    } cases[] = {
        {{1, 0, 0}, Vector3::up(), {0, 90, 0}},  {{0, 0, -5}, Vector3::up(), {0, 180, 0}},
        {{0, -1, 1}, Vector3::up(), {45, 0, 0}}, {{0, 0, 1}, Vector3::right(), {0, 0, 270}},
        {{-1, 0, 0}, {0, -1, 0}, {0, 270, 180}},
    };
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        ExpectVectorNear(q * Vector3::forward(), c.forward.normalized(), 1e-5f);
        // Forward alone leaves roll open, so the angles are checked as well.
        ExpectVectorNear(q.eulerAngles(), c.expectedEuler, 1e-3f);
    }
    // Up parallel to forward still points forward; a zero forward gives no rotation.
    ExpectVectorNear(Quaternion::LookRotation(Vector3::up()) * Vector3::forward(), Vector3::up(), 1e-5f);
    ExpectVectorNear(Quaternion::LookRotation({0, -3, 0}, {0, 1, 0}) * Vector3::forward(), Vector3::down(), 1e-5f);
    // With no direction to look in, the identity is expected.
    ExpectSameRotation(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
}

TEST(QuaternionTest, FromToAngleAxisAndInverse) {
    const struct {
        Vector3 from, to;
    } cases[] = {{{1, 0, 0}, {0, 1, 0}},  {{0, 0, 2}, {0, 3, 3}},  {{1, 2, 3}, {-3, 1, 0}},
                 {{0, 1, 0}, {0, -1, 0}}, {{1, 0, 0}, {-1, 0, 0}}, {{0, 0, 1}, {0, 0, 4}}};
    for (const auto& c : cases) {
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        ExpectVectorNear(q * c.from.normalized(), c.to.normalized(), 1e-5f);
        // A matching angle rules out extra twist: a rotation could carry one vector onto the other
        // and still spin about it.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), q), Vector3::Angle(c.from, c.to), 0.05f);
        ExpectSameRotation(q * Quaternion::Inverse(q), Quaternion::identity());
        ExpectVectorNear(Quaternion::Inverse(q) * (q * c.from), c.from, 1e-5f);
    }
    // The axis length must not affect the angle; a zero axis, tested next, gives no rotation.
    ExpectVectorNear(Quaternion::AngleAxis(90, {0, 5, 0}) * Vector3::forward(), Vector3::right(), 1e-5f);
    ExpectSameRotation(Quaternion::AngleAxis(90, Vector3::zero()), Quaternion::identity());
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    EXPECT_TRUE(q == Quaternion(-q.x, -q.y, -q.z, -q.w));
    // Equality must still tell apart rotations one degree from each other.
    EXPECT_FALSE(q == Quaternion::Euler(10, 20, 31));
    ExpectSameRotation(Quaternion(0, 2, 0, 2).normalized(), Quaternion::AngleAxis(90, Vector3::up()));
}

TEST(QuaternionTest, InterpolationFollowsTheShorterArc) {
    const Quaternion a = Quaternion::Euler(0, 10, 0);
    const Quaternion b = Quaternion::Euler(0, 100, 0);
    // The negated copy has a negative dot product with a. Blending towards it without flipping the
    // sign would take the 270 degree way round and miss 55 at the middle.
    const Quaternion bNegated(-b.x, -b.y, -b.z, -b.w);
    EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
    // An arccosine turns a dot product one float step below 1 into about 0.04 degrees, so this
    // tolerance demands that equal rotations really read as zero.
    EXPECT_NEAR(Quaternion::Angle(a, a), 0.0f, 1e-6f);
    for (const Quaternion& target : {b, bNegated}) {
        ExpectSameRotation(Quaternion::Slerp(a, target, 0.5f), Quaternion::Euler(0, 55, 0));
        ExpectSameRotation(Quaternion::Lerp(a, target, 0.5f), Quaternion::Euler(0, 55, 0));
        ExpectSameRotation(Quaternion::Slerp(a, target, 1.5f), b);
        ExpectSameRotation(Quaternion::Lerp(a, target, -1.0f), a);
    }
    // Slerp turns at constant speed: 10 + 0.25 * 90 is 32.5. A normalised linear blend would reach
    // only about 31.6, so Lerp is compared just at the middle and the ends.
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 32.5f, 0));
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 30), Quaternion::Euler(0, 40, 0));
    ExpectSameRotation(Quaternion::RotateTowards(a, b, 200), b);
    // There is no angle left to divide the step by; the start must come back.
    ExpectSameRotation(Quaternion::RotateTowards(a, a, 5), a);
}
