/*
 * Provides a two-float vector value type with component-wise arithmetic, indexed access and
 * geometric helpers. The simple operations are inline and mostly constexpr, while the longer ones
 * are only declared here. Length-based helpers build on sqrMagnitude, and Lerp is LerpUnclamped
 * with its fraction limited first.
 */
#pragma once

#include <cmath>
#include <stdexcept>

#include "engine/math/Mathf.h"

namespace Engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    // Returns a reference, so v[1] = 2 writes y. An index other than 0 or 1 throws instead of
    // reading past the fields.
    float& operator[](int i) {
        switch (i) {
            case 0:
                return x;
            case 1:
                return y;
            default:
                throw std::out_of_range("Vector2 index out of range");
        }
    }
    // Reuses the checked switch above. The const_cast only lets the call compile; the component is
    // returned by value, so nothing is written.
    float operator[](int i) const { return const_cast<Vector2&>(*this)[i]; }

    // Needs no square root, so comparing it with a squared limit is the cheap way to test a
    // length.
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    float magnitude() const { return std::sqrt(sqrMagnitude()); }
    // Unit vector in the same direction; zero when shorter than 1e-5.
    Vector2 normalized() const {
        const float m = magnitude();
        // The threshold keeps a tiny length from being used as a divisor, so callers must be ready
        // for a zero result.
        return m > 1e-5f ? Vector2(x / m, y / m) : zero();
    }
    void Normalize() { *this = normalized(); }

    constexpr Vector2 operator-() const { return {-x, -y}; }
    // The comma operator updates both components in turn and yields *this, which keeps the body a
    // single return expression and allows chaining.
    constexpr Vector2& operator+=(Vector2 o) { return x += o.x, y += o.y, *this; }
    constexpr Vector2& operator-=(Vector2 o) { return x -= o.x, y -= o.y, *this; }
    constexpr Vector2& operator*=(float s) { return x *= s, y *= s, *this; }
    constexpr Vector2& operator/=(float s) { return x /= s, y /= s, *this; }
    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
    // A zero divisor is not checked here; callers such as ClampMagnitude divide only after
    // establishing a positive length.
    friend constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
    // Approximate equality: squared distance below 1e-10.
    friend constexpr bool operator==(Vector2 a, Vector2 b) { return (a - b).sqrMagnitude() < 9.99999944e-11f; }

    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    // Works on each axis separately, so the result can be neither input: (1,5) and (3,2) give
    // (1,2).
    static constexpr Vector2 Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }
    // A fraction outside 0 to 1 extrapolates: from 0 to 10 with t = 1.5 an axis reaches 15.
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // Unsigned angle in degrees; 0 when either vector is (near) zero.
    static float Angle(Vector2 from, Vector2 to);
    // Angle in degrees, positive when to lies counter-clockwise of from.
    static float SignedAngle(Vector2 from, Vector2 to);
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    static Vector2 ClampMagnitude(Vector2 v, float maxLength);
    // The normal must have unit length, as its length is not divided out. (1,-1) against (0,1) has
    // a dot product of -1 and becomes (1,1).
    static constexpr Vector2 Reflect(Vector2 inDirection, Vector2 normal) {
        return inDirection - 2.0f * Dot(normal, inDirection) * normal;
    }
    // currentVelocity is both input and output: keep one variable per followed value and pass it
    // back on the next call.
    static Vector2 SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                              float maxSpeed, float deltaTime);
};

}  // namespace Engine
