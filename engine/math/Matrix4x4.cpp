/*
 * Builds placement and projection matrices, inverts them and transforms points. Cells not assigned
 * by a builder rely on the default constructor's zeros. LookAt goes through TRS, and the inverse
 * is computed by glm on a copy of the cells.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <cstring>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

namespace Engine {

Matrix4x4 Matrix4x4::TRS(const Vector3& position, const Quaternion& rotation, const Vector3& scale) {
    // Rotating each scaled axis yields a column of the upper 3x3 directly, equal to translation *
    // rotation * scale without multiplying matrices.
    const Vector3 right = rotation * Vector3(scale.x, 0.0f, 0.0f);
    const Vector3 up = rotation * Vector3(0.0f, scale.y, 0.0f);
    const Vector3 forward = rotation * Vector3(0.0f, 0.0f, scale.z);
    Matrix4x4 m;
    m(0, 0) = right.x, m(1, 0) = right.y, m(2, 0) = right.z;
    m(0, 1) = up.x, m(1, 1) = up.y, m(2, 1) = up.z;
    m(0, 2) = forward.x, m(1, 2) = forward.y, m(2, 2) = forward.z;
    m(0, 3) = position.x, m(1, 3) = position.y, m(2, 3) = position.z;
    m(3, 3) = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::LookAt(const Vector3& from, const Vector3& to, const Vector3& up) {
    // This is an object's placement in the world; a world-to-view transform would be its inverse.
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

Matrix4x4 Matrix4x4::Perspective(float fovDeg, float aspect, float zNear, float zFar) {
    // Cotangent of half the vertical field of view: 90 degrees gives 1.
    const float f = 1.0f / std::tan(fovDeg * Mathf::Deg2Rad * 0.5f);
    Matrix4x4 m;
    m(0, 0) = f / aspect;
    m(1, 1) = f;
    m(2, 2) = (zFar + zNear) / (zNear - zFar);
    m(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
    // Makes clip w equal to -z, so the later divide shrinks distant points.
    m(3, 2) = -1.0f;
    return m;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    Matrix4x4 m;
    m(0, 0) = 2.0f / (right - left);
    m(1, 1) = 2.0f / (top - bottom);
    m(2, 2) = -2.0f / (zFar - zNear);
    m(0, 3) = -(right + left) / (right - left);
    m(1, 3) = -(top + bottom) / (top - bottom);
    m(2, 3) = -(zFar + zNear) / (zFar - zNear);
    m(3, 3) = 1.0f;
    return m;
}

Matrix4x4 Matrix4x4::inverse() const {
    // Both layouts are column-major, so the cells copy straight across.
    glm::mat4 g;
    std::memcpy(&g[0][0], cells, sizeof cells);
    Matrix4x4 result;
    // Compares with exact zero, so a nearly singular matrix is still inverted.
    if (glm::determinant(g) == 0.0f) {
        return result;
    }
    const glm::mat4 inv = glm::inverse(g);
    std::memcpy(result.cells, &inv[0][0], sizeof result.cells);
    return result;
}

Vector3 Matrix4x4::MultiplyPoint(const Vector3& p) const {
    const Vector4 r = *this * Vector4(p, 1.0f);
    // With a bottom row of 0, 0, 0, 1, w is 1 and the result matches MultiplyPoint3x4.
    const float invW = 1.0f / r.w;
    return {r.x * invW, r.y * invW, r.z * invW};
}

}  // namespace Engine
