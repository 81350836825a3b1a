/*
 * Provides the three-float vector used for positions, directions and sizes, with inline arithmetic
 * and the declarations of the longer geometric routines. Conversions to and from Vector2 are
 * explicit, so a dimension is not gained or lost silently. The helpers are layered: lengths come
 * from sqrMagnitude, ProjectOnPlane subtracts Project, and Lerp limits its fraction before calling
 * LerpUnclamped.
 */
#pragma once

#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"

namespace Engine {

// Y up, Z forward, X right (left-handed).
struct Vector3 {
    // Default construction yields the zero vector, so a member declared without an initialiser
    // starts at the origin.
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    // With z omitted the point lies in the z = 0 plane.
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    explicit constexpr Vector3(Vector2 v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}
    // Drops z.
    explicit constexpr operator Vector2() const { return {x, y}; }

    static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

    // Gives access to an axis chosen at run time, for reading or writing: index 0 is x, 1 is y and
    // 2 is z. Any other index throws std::out_of_range.
    float& operator[](int i) {
        switch (i) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            default:
                throw std::out_of_range("Vector3 index out of range");
        }
    }
    // Delegates to the mutable overload so both share one range check; returning by value keeps a
    // const vector unchanged.
    float operator[](int i) const { return const_cast<Vector3&>(*this)[i]; }

    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit vector in the same direction; zero when shorter than 1e-5.
    Vector3 normalized() const {
        const float m = magnitude();
        // Test for a zero result where a real direction is required: a short input does not come
        // back with length 1.
        return m > 1e-5f ? Vector3(x / m, y / m, z / m) : zero();
    }
    // Overwrites the vector, so its former length is lost; read magnitude first if it is still
    // needed.
    void Normalize() { *this = normalized(); }

    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3& operator+=(const Vector3& o) { return x += o.x, y += o.y, z += o.z, *this; }
    constexpr Vector3& operator-=(const Vector3& o) { return x -= o.x, y -= o.y, z -= o.z, *this; }
    constexpr Vector3& operator*=(float s) { return x *= s, y *= s, z *= s, *this; }
    constexpr Vector3& operator/=(float s) { return x /= s, y /= s, z /= s, *this; }
    friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vector3 operator*(const Vector3& a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator*(float s, const Vector3& a) { return {a.x * s, a.y * s, a.z * s}; }
    friend constexpr Vector3 operator/(const Vector3& a, float s) { return {a.x / s, a.y / s, a.z / s}; }
    // Approximate equality: squared distance below 1e-10.
    friend constexpr bool operator==(const Vector3& a, const Vector3& b) {
        // The tolerance is absolute, not relative to size, and the relation is not transitive: a
        // may equal b and b equal c while a differs from c. That makes it unsuitable as the
        // equality of a hash key. A NaN component makes the result false, even against itself.
        return (a - b).sqrMagnitude() < 9.99999944e-11f;
    }

    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static constexpr float Dot(const Vector3& a, const Vector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Argument order matters, as swapping a and b negates the result. Right crossed with up gives
    // (0,0,1), which is forward. Parallel or zero inputs give the zero vector.
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        // Folding this over a set of points yields the low corner of their axis-aligned bounds,
        // and Max yields the high corner.
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // With t = 1 the result is a + (b - a), which rounding can leave slightly different from b.
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Unsigned angle in degrees; 0 when either vector is (near) zero.
    static float Angle(const Vector3& from, const Vector3& to);
    // Angle in degrees, signed by the side of axis the turn from -> to lies on.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    // Returns target itself once it is within reach, so repeated calls with a positive delta
    // arrive exactly instead of oscillating around it.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    // Shortens v to maxLength while keeping its direction; a vector already within the limit is
    // returned unchanged.
    static Vector3 ClampMagnitude(const Vector3& v, float maxLength);
    // Projection of v onto the line along onNormal (zero for a zero normal).
    static Vector3 Project(const Vector3& v, const Vector3& onNormal);
    // Subtracting the part along the normal leaves the part in the plane: (3,4,0) with normal
    // (0,1,0) gives (3,0,0). With a zero normal Project returns zero, so v comes back whole.
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) { return v - Project(v, planeNormal); }
    // Flips the part of inDirection along the normal and keeps the rest. The formula holds only
    // for a unit normal; a longer one exaggerates the flip.
    static constexpr Vector3 Reflect(const Vector3& inDirection, const Vector3& normal) {
        return inDirection - 2.0f * Dot(normal, inDirection) * normal;
    }
    // Call once per step with the same currentVelocity variable, which carries the motion between
    // calls. A deltaTime of 0 leaves the position in place, up to rounding.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
    // Turns a towards b by the fraction t of the angle between them (t clamped to [0, 1]);
    // the length is interpolated linearly.
    static Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
};

}  // namespace Engine
