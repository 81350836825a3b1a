/*
 * Provides a four-float vector value type whose arithmetic, length, comparison and interpolation
 * treat w exactly like the other components. Everything is defined inline, so no source file
 * accompanies it. Conversions to and from Vector3 are explicit because they add or discard w.
 */
#pragma once

#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    // Omitted trailing components become 0, so two arguments are enough.
    constexpr Vector4(float x_, float y_, float z_ = 0.0f, float w_ = 0.0f) : x(x_), y(y_), z(z_), w(w_) {}
    // w defaults to 0; pass 1 explicitly where the value is to act as a homogeneous point.
    explicit constexpr Vector4(const Vector3& v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
    // Drops w.
    explicit constexpr operator Vector3() const { return {x, y, z}; }

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // Components are separate named fields, so the switch maps an index to a field without pointer
    // arithmetic across members. Indices outside 0 to 3 throw.
    float& operator[](int i) {
        switch (i) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            case 3:
                return w;
            default:
                throw std::out_of_range("Vector4 index out of range");
        }
    }
    // The cast removes const only to reach the checked overload; the value is copied out and the
    // object is not modified.
    float operator[](int i) const { return const_cast<Vector4&>(*this)[i]; }

    // w counts towards the length: (0,0,3,4) gives 25, hence a magnitude of 5.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit vector in the same direction; zero when shorter than 1e-5.
    Vector4 normalized() const {
        const float m = magnitude();
        // Divides by the four-component length, which is not a perspective divide: (0,0,0,2)
        // becomes (0,0,0,1).
        return m > 1e-5f ? Vector4(x / m, y / m, z / m, w / m) : zero();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector4 operator-() const { return {-x, -y, -z, -w}; }
    // The components are updated left to right and the last operand, *this, is what the expression
    // returns.
    constexpr Vector4& operator+=(const Vector4& o) { return x += o.x, y += o.y, z += o.z, w += o.w, *this; }
    constexpr Vector4& operator-=(const Vector4& o) { return x -= o.x, y -= o.y, z -= o.z, w -= o.w, *this; }
    constexpr Vector4& operator*=(float s) { return x *= s, y *= s, z *= s, w *= s, *this; }
    constexpr Vector4& operator/=(float s) { return x /= s, y /= s, z /= s, w /= s, *this; }
    friend constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator*(const Vector4& a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
    friend constexpr Vector4 operator*(float s, const Vector4& a) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
    friend constexpr Vector4 operator/(const Vector4& a, float s) { return {a.x / s, a.y / s, a.z / s, a.w / s}; }
    // Approximate equality: squared distance below 1e-10.
    friend constexpr bool operator==(const Vector4& a, const Vector4& b) {
        // Squaring the difference avoids a root, so the tolerance is the square of a distance of
        // about 1e-5. Small differences on several components add up against that one limit.
        return (a - b).sqrMagnitude() < 9.99999944e-11f;
    }

    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    // Includes the product of the w components; convert to Vector3 first when only the spatial
    // part should count.
    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Two values with equal x, y and z are still apart if w differs.
    static float Distance(const Vector4& a, const Vector4& b) { return (a - b).magnitude(); }
    // Each component is chosen independently, so the result may mix parts of a and b.
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * t; }
    // Limiting t keeps the result between the endpoints: t = 1.5 behaves as 1 and t = -0.2 as 0.
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Advances along the straight line in all four components by a total of maxDistanceDelta, not
    // by that much on each one.
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
        const Vector4 d = target - current;
        const float sqr = d.sqrMagnitude();
        // Returning target here gives an exact arrival and keeps a zero length out of the division
        // below. A negative delta never counts as arrival unless the two already coincide.
        if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) {
            return target;
        }
        // Dividing by the root first gives a unit direction: a difference of (0,0,3,4) with a
        // delta of 1 moves by (0,0,0.6,0.8).
        return current + d / std::sqrt(sqr) * maxDistanceDelta;
    }
};

}  // namespace Engine
