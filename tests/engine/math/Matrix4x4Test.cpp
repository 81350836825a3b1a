/*
 * Checks 4x4 transforms by what they do to points and directions rather than by comparing raw
 * cells, apart from a few layout checks. Expected values for TRS come from applying scale,
 * rotation and position by hand, so Quaternion and Vector3 serve as the reference here. The
 * projection tests feed in corners and centres of the view volume and expect the matching
 * clip-space positions.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include "tests/engine/math/MathTestSupport.h"

using Engine::Matrix4x4;
using Engine::Quaternion;
using Engine::Vector3;
using Engine::Vector4;

namespace {

// Compares cell by cell and names the row and column of each mismatch; the tolerance is absolute,
// so it suits matrices with small entries.
void ExpectMatrixNear(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance = 1e-5f) {
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(actual(r, c), expected(r, c), tolerance) << "row " << r << " col " << c;
        }
    }
}

}  // namespace

TEST(Matrix4x4Test, TrsScalesRotatesThenTranslatesAndInverts) {
    const struct {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    } cases[] = {
        {{1, 2, 3}, Quaternion::Euler(30, 45, 60), {2, 2, 2}},
        {{-5, 0, 0.5f}, Quaternion::Euler(0, 90, 0), {1, 3, 0.5f}},
        {{0, 0, 0}, Quaternion::identity(), {-1, 1, 1}},
    };
    const Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {4, -5, 6}};
    for (const auto& c : cases) {
        const Matrix4x4 m = Matrix4x4::TRS(c.position, c.rotation, c.scale);
        const Matrix4x4 inv = m.inverse();
        ExpectMatrixNear(m * inv, Matrix4x4::identity());
        for (const Vector3& p : points) {
            // With the second case, (1, 0, 0) keeps its length under the scale, turns to (0, 0,
            // -1) and is moved to (-5, 0, -0.5).
            const Vector3 expected = c.rotation * Vector3::Scale(c.scale, p) + c.position;
            ExpectVectorNear(m.MultiplyPoint3x4(p), expected, 1e-5f);
            ExpectVectorNear(m.MultiplyPoint(p), expected, 1e-5f);
            // Directions are scaled and rotated but not moved, so the position is left out.
            ExpectVectorNear(m.MultiplyVector(p), c.rotation * Vector3::Scale(c.scale, p), 1e-5f);
            // Errors of two products add up here, hence the looser tolerance.
            ExpectVectorNear(inv.MultiplyPoint3x4(m.MultiplyPoint3x4(p)), p, 1e-4f);
        }
    }
    // Column-major cells: the translation sits in cells 12..14.
    const Matrix4x4 moved = Matrix4x4::TRS({7, 8, 9}, Quaternion::identity(), Vector3::one());
    const float* cells = moved.data();
    EXPECT_EQ(cells[12], 7);
    EXPECT_EQ(cells[13], 8);
    EXPECT_EQ(cells[14], 9);
    EXPECT_EQ(cells[15], 1);
    // A singular matrix has no inverse.
    ExpectMatrixNear(Matrix4x4::TRS({1, 1, 1}, Quaternion::identity(), {1, 0, 1}).inverse(), Matrix4x4());
}

TEST(Matrix4x4Test, ProductTransposeAndVectorProduct) {
    const Matrix4x4 a = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 20, 30), {1, 2, 3});
    const Matrix4x4 b = Matrix4x4::TRS({-4, 0, 2}, Quaternion::Euler(0, 70, 5), {0.5f, 1, 1});
    const Vector3 p(3, -1, 2);
    // The right-hand matrix acts first: the product must match applying b and then a.
    ExpectVectorNear((a * b).MultiplyPoint3x4(p), a.MultiplyPoint3x4(b.MultiplyPoint3x4(p)), 1e-4f);
    const Matrix4x4 t = a.transpose();
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            // Transposing only moves cells, so equality can be exact.
            EXPECT_EQ(t(r, c), a(c, r));
        }
    }
    // With w = 0 the translation column contributes nothing, which makes this the same as
    // MultiplyVector.
    const Vector4 v = a * Vector4(p, 0.0f);
    ExpectVectorNear(Vector3(v), a.MultiplyVector(p), 1e-5f);
    EXPECT_EQ(v.w, 0.0f);
}

TEST(Matrix4x4Test, ProjectionsMapTheViewVolumeToClipSpace) {
    const Matrix4x4 persp = Matrix4x4::Perspective(90, 2.0f, 1, 100);
    // The view looks down negative z: after the divide by w, the near plane lands at -1 and the
    // far plane at +1.
    ExpectVectorNear(persp.MultiplyPoint({0, 0, -1}), {0, 0, -1}, 1e-5f);
    ExpectVectorNear(persp.MultiplyPoint({0, 0, -100}), {0, 0, 1}, 1e-4f);
    // At 90 degrees the top edge of the near plane is 1 unit up; the aspect of 2 widens x.
    ExpectVectorNear(persp.MultiplyPoint({2, 1, -1}), {1, 1, -1}, 1e-5f);
    // At depth 10 the edge is 10 up and 20 across. Depth is not linear, about 0.82 here, so z is
    // taken from a point on the axis at the same distance.
    ExpectVectorNear(persp.MultiplyPoint({20, 10, -10}), {1, 1, persp.MultiplyPoint({0, 0, -10}).z}, 1e-5f);

    const Matrix4x4 ortho = Matrix4x4::Ortho(-4, 4, -2, 6, 0.5f, 10);
    ExpectVectorNear(ortho.MultiplyPoint({-4, -2, -0.5f}), {-1, -1, -1}, 1e-5f);
    ExpectVectorNear(ortho.MultiplyPoint({4, 6, -10}), {1, 1, 1}, 1e-5f);
    // The y range -2..6 is off centre with its middle at 2, and 5.25 is halfway between 0.5 and
    // 10, so this point must land on the origin.
    ExpectVectorNear(ortho.MultiplyPoint({0, 2, -5.25f}), {0, 0, 0}, 1e-5f);
}

TEST(Matrix4x4Test, LookAtPlacesAtFromFacingTo) {
    // Looking along +z needs no rotation. The result places an object at the first point; it is
    // not the inverse that a camera view would use.
    const Matrix4x4 m = Matrix4x4::LookAt({1, 2, 3}, {1, 2, 13});
    ExpectMatrixNear(m, Matrix4x4::TRS({1, 2, 3}, Quaternion::identity(), Vector3::one()));
    const Matrix4x4 side = Matrix4x4::LookAt({0, 5, 0}, {-3, 5, 0});
    ExpectVectorNear(side.MultiplyPoint3x4(Vector3::zero()), {0, 5, 0});
    // The target is 3 units away, yet forward comes out with length 1: distance adds no scale.
    ExpectVectorNear(side.MultiplyVector(Vector3::forward()), Vector3::left());
    ExpectVectorNear(side.MultiplyVector(Vector3::up()), Vector3::up());
}
