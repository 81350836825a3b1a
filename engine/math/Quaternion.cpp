/*
 * Converts rotations to and from Euler angles, axes and directions, and interpolates between them.
 * LookRotation builds an orthonormal basis and hands it to FromBasis, or falls back to
 * FromToRotation when no roll can be derived. Slerp and RotateTowards share SlerpUnclamped and
 * differ in how they choose t. Since q and -q are the same rotation, the comparing and blending
 * code has to allow for either sign.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

namespace Engine {

namespace {

// Angle in degrees wrapped into [0, 360).
float WrapDegrees(float deg) {
    // fmod keeps the sign of its first argument, so -90 stays -90 here and becomes 270 below.
    deg = std::fmod(deg, 360.0f);
    if (deg < 0.0f) {
        deg += 360.0f;
    }
    // Adding 360 to a tiny negative angle can round to exactly 360, which would fall outside the
    // half-open range.
    return deg >= 360.0f ? 0.0f : deg + 0.0f;  // + 0 turns -0 into 0
}

// Rotation whose matrix has the given orthonormal columns.
Quaternion FromBasis(const Vector3& right, const Vector3& up, const Vector3& forward) {
    const float m00 = right.x, m01 = up.x, m02 = forward.x;
    const float m10 = right.y, m11 = up.y, m12 = forward.y;
    const float m20 = right.z, m21 = up.z, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch computes s as four times one quaternion component and divides by it. Picking the
    // branch by the trace or the largest diagonal entry keeps that component well away from zero.
    // The identity has trace 3, so s is 4 and w is 1.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

// Any unit vector perpendicular to the unit vector v.
Vector3 Perpendicular(const Vector3& v) {
    // Crossing with an axis nearly parallel to v would give a vector too short to normalise well,
    // so up replaces right once v lies close to the X axis.
    return Vector3::Cross(v, std::fabs(v.x) < 0.9f ? Vector3::right() : Vector3::up()).normalized();
}

// Spherical interpolation along the shorter arc for any t.
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& bIn, float t) {
    Quaternion b = bIn;
    float cosine = Quaternion::Dot(a, b);
    // Negating b leaves its rotation unchanged but puts it on the same side as a, which selects
    // the shorter arc.
    if (cosine < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        cosine = -cosine;
    }
    float wa, wb;
    // For nearly equal rotations sin(theta) approaches zero and the division below loses
    // precision; linear weights are close enough, and the final Normalize restores unit length.
    if (cosine > 0.9995f) {
        wa = 1.0f - t;
        wb = t;
    } else {
        const float theta = std::acos(Mathf::Min(cosine, 1.0f));
        const float s = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / s;
        wb = std::sin(t * theta) / s;
    }
    return Quaternion::Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

}  // namespace

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    const float hx = xDeg * Mathf::Deg2Rad * 0.5f;
    const float hy = yDeg * Mathf::Deg2Rad * 0.5f;
    const float hz = zDeg * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx(std::sin(hx), 0.0f, 0.0f, std::cos(hx));
    const Quaternion qy(0.0f, std::sin(hy), 0.0f, std::cos(hy));
    const Quaternion qz(0.0f, 0.0f, std::sin(hz), std::cos(hz));
    // The rightmost factor applies first: Z, then X, then Y. eulerAngles decomposes this same
    // order, so the two must change together.
    return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
    const Quaternion q = normalized();
    // Entries of the rotation matrix R = Ry * Rx * Rz that the decomposition needs.
    const float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
    const float m02 = 2.0f * (q.x * q.z + q.w * q.y);
    const float m10 = 2.0f * (q.x * q.y + q.w * q.z);
    const float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    const float m20 = 2.0f * (q.x * q.z - q.w * q.y);
    const float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
    // m10 and m11 are cos(x) times the sine and cosine of z, so this is |cos(x)|. X therefore
    // comes out within 90 degrees of zero: Euler(100, 0, 0) reads back as about (80, 180, 180),
    // the same rotation.
    const float cosX = std::sqrt(m10 * m10 + m11 * m11);
    float ex, ey, ez;
    if (cosX > 1e-6f) {
        ex = std::atan2(-m12, cosX);
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: Y and Z turn about the same axis, so put it all in Y.
        ex = m12 < 0.0f ? Mathf::PI * 0.5f : -Mathf::PI * 0.5f;
        // m02 and m22 both carry a factor cos(x) and vanish here, so Y is read from m20 and m00
        // instead.
        ey = std::atan2(-m20, m00);
        ez = 0.0f;
    }
    return {WrapDegrees(ex * Mathf::Rad2Deg), WrapDegrees(ey * Mathf::Rad2Deg), WrapDegrees(ez * Mathf::Rad2Deg)};
}

Quaternion Quaternion::AngleAxis(float angleDeg, const Vector3& axis) {
    const Vector3 n = axis.normalized();
    if (n.sqrMagnitude() == 0.0f) {
        return identity();
    }
    const float half = angleDeg * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) {
        return identity();
    }
    Vector3 r = Vector3::Cross(up, f);
    if (r.sqrMagnitude() < 1e-12f) {
        // up is parallel to forward (or zero): no roll to honour, just turn +Z onto forward.
        return FromToRotation(Vector3::forward(), f);
    }
    r.Normalize();
    // Crossing again replaces the caller's up with one exactly perpendicular to f; r and f are
    // perpendicular unit vectors, so the result needs no normalising.
    return FromBasis(r, Vector3::Cross(f, r), f);
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = from.normalized();
    const Vector3 b = to.normalized();
    if (a.sqrMagnitude() == 0.0f || b.sqrMagnitude() == 0.0f) {
        return identity();
    }
    const float cosine = Vector3::Dot(a, b);
    // For opposite directions the cross product and 1 + cosine both vanish, leaving no axis to
    // use, so any perpendicular one serves.
    if (cosine < -0.999999f) {
        const Vector3 axis = Perpendicular(a);
        return {axis.x, axis.y, axis.z, 0.0f};  // half a turn
    }
    const Vector3 c = Vector3::Cross(a, b);
    // Cross product and 1 + cosine are in the ratio sin(half) to cos(half). At 90 degrees both
    // have size 1, normalising to 0.707 each, a 45-degree half angle.
    return Normalize({c.x, c.y, c.z, 1.0f + cosine});
}

Quaternion Quaternion::Inverse(const Quaternion& q) {
    const float sqr = Dot(q, q);
    if (sqr == 0.0f) {
        return identity();
    }
    // Dividing by the squared length makes this a true inverse for non-unit input too; for a unit
    // quaternion it is just the conjugate.
    return {-q.x / sqr, -q.y / sqr, -q.z / sqr, q.w / sqr};
}

Quaternion Quaternion::Normalize(const Quaternion& q) {
    const float m = std::sqrt(Dot(q, q));
    if (m < Mathf::Epsilon) {
        return identity();
    }
    return {q.x / m, q.y / m, q.z / m, q.w / m};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    const float d = Mathf::Min(std::fabs(Dot(a, b)), 1.0f);
    // The cut-off treats rotations less than about 0.16 degrees apart as equal, which also makes
    // RotateTowards snap to its target.
    return d > 0.999999f ? 0.0f : std::acos(d) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    const float wa = 1.0f - t;
    const float wb = t * sign;
    return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) {
        return to;
    }
    // With 90 degrees to go and a limit of 30, t is 1/3. Only the upper end is bounded, so a
    // negative limit turns away from the target.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

}  // namespace Engine
