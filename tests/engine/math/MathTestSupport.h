/*
 * Gives the math tests readable failure output and tolerant comparisons. The PrintTo overloads are
 * picked up by GoogleTest when it prints a value, both in its own messages and through the
 * PrintToString calls in the two Expect helpers.
 */
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

// GoogleTest finds PrintTo by argument-dependent lookup, so the overloads must stay in the
// namespace of the types they print.
inline void PrintTo(const Vector2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}
inline void PrintTo(const Color& c, std::ostream* os) {
    *os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

}  // namespace Engine

inline void ExpectVectorNear(const Engine::Vector3& actual, const Engine::Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x of " << testing::PrintToString(actual);
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y of " << testing::PrintToString(actual);
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z of " << testing::PrintToString(actual);
}

// Same rotation (q and -q count as equal), to within about 0.1 degree.
inline void ExpectSameRotation(const Engine::Quaternion& actual, const Engine::Quaternion& expected) {
    // For unit quaternions the dot product is the cosine of half the angle between them: 0.9999995
    // means about 0.001 radians of half angle, or 0.11 degrees in full. Inputs must have unit
    // length, since longer ones could pass while pointing elsewhere.
    EXPECT_GT(Engine::Mathf::Abs(Engine::Quaternion::Dot(actual, expected)), 0.9999995f)
        << testing::PrintToString(actual) << " vs " << testing::PrintToString(expected);
}
