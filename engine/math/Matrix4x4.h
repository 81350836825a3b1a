#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

// 4x4 float matrix stored column by column (ready for GL upload); acts on column vectors.
class Matrix4x4 {
public:
    // All zero.
    constexpr Matrix4x4() = default;

    static constexpr Matrix4x4 identity() {
        Matrix4x4 m;
        m(0, 0) = m(1, 1) = m(2, 2) = m(3, 3) = 1.0f;
        return m;
    }
    // Scales, then rotates, then translates.
    static Matrix4x4 TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale);
    // Placement at from, with +Z pointing at to and +Y as close to up as possible.
    static Matrix4x4 LookAt(const Vector3& from, const Vector3& to, const Vector3& up = Vector3::up());
    // Projection to GL clip space (depth -1 at near, 1 at far) for a view looking down -Z.
    static Matrix4x4 Perspective(float fovDeg, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);

    constexpr float& operator()(int row, int col) { return cells[col * 4 + row]; }
    constexpr float operator()(int row, int col) const { return cells[col * 4 + row]; }
    const float* data() const { return cells; }

    // General inverse; all zero for a singular matrix.
    Matrix4x4 inverse() const;
    constexpr Matrix4x4 transpose() const {
        Matrix4x4 t;
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) {
                t(c, r) = (*this)(r, c);
            }
        }
        return t;
    }

    // Transforms a point with the full matrix, dividing by the resulting w.
    Vector3 MultiplyPoint(const Vector3& p) const;
    // Transforms a point by the affine part only (no projection).
    constexpr Vector3 MultiplyPoint3x4(const Vector3& p) const {
        const Matrix4x4& m = *this;
        return {m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2) * p.z + m(0, 3),
                m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2) * p.z + m(1, 3),
                m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2) * p.z + m(2, 3)};
    }
    // Transforms a direction (no translation).
    constexpr Vector3 MultiplyVector(const Vector3& v) const {
        const Matrix4x4& m = *this;
        return {m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z, m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z,
                m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z};
    }

    friend constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
        Matrix4x4 p;
        for (int r = 0; r < 4; ++r) {
            for (int c = 0; c < 4; ++c) {
                p(r, c) = a(r, 0) * b(0, c) + a(r, 1) * b(1, c) + a(r, 2) * b(2, c) + a(r, 3) * b(3, c);
            }
        }
        return p;
    }
    friend constexpr Vector4 operator*(const Matrix4x4& m, const Vector4& v) {
        return {m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z + m(0, 3) * v.w,
                m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z + m(1, 3) * v.w,
                m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z + m(2, 3) * v.w,
                m(3, 0) * v.x + m(3, 1) * v.y + m(3, 2) * v.z + m(3, 3) * v.w};
    }

private:
    float cells[16] = {};
};

}  // namespace Engine
