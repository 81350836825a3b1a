/*
 * Implements the longer Vector3 operations: angles, limited movement, projection, damped following
 * and spherical interpolation. Directions are separated from lengths before angles are used, and
 * near-zero lengths take an early exit so that they are not used as divisors. SmoothDamp reads and
 * updates a velocity held by the caller; the other functions depend on their arguments alone.
 */
#include "engine/math/Vector3.h"

namespace Engine {

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) {
        return 0.0f;
    }
    const float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // The cross product is perpendicular to both vectors, and its side relative to axis decides
    // the sign. Turning from forward to right about up gives +90, because that cross product is
    // (0,1,0).
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 d = target - current;
    const float sqr = d.sqrMagnitude();
    // Comparing squares avoids a root when the target is within reach. An exact zero distance must
    // return here, or the direction below would be 0 / 0.
    if (sqr == 0.0f || (maxDistanceDelta >= 0.0f && sqr <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + d / std::sqrt(sqr) * maxDistanceDelta;
}

Vector3 Vector3::ClampMagnitude(const Vector3& v, float maxLength) {
    const float sqr = v.sqrMagnitude();
    if (sqr > maxLength * maxLength) {
        return v / std::sqrt(sqr) * maxLength;
    }
    return v;
}

Vector3 Vector3::Project(const Vector3& v, const Vector3& onNormal) {
    const float sqr = Dot(onNormal, onNormal);
    if (sqr < Mathf::Epsilon) {
        return zero();
    }
    // Dividing by the squared length lets onNormal have any non-zero length: (3,4,0) onto (0,2,0)
    // gives 8 / 4 = 2, hence (0,4,0).
    return onNormal * (Dot(v, onNormal) / sqr);
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& targetIn, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    // The floor keeps omega finite when the caller passes zero or a negative time.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const Vector3 change = ClampMagnitude(current - targetIn, maxSpeed * smoothTime);
    const Vector3 target = current - change;
    const Vector3 temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    Vector3 output = target + (change + temp) * decay;
    // A positive dot product means the output lies beyond the target as seen from the start. The
    // test uses targetIn because target may have been shifted by the speed limit.
    if (Dot(targetIn - current, output - targetIn) > 0.0f) {
        // Overshot: stop exactly on the target.
        output = targetIn;
        currentVelocity = zero();
    }
    return output;
}

Vector3 Vector3::Slerp(const Vector3& a, const Vector3& b, float t) {
    t = Mathf::Clamp01(t);
    const float lengthA = a.magnitude();
    const float lengthB = b.magnitude();
    // A vector this short has no reliable direction to turn from or to, so the blend is linear.
    if (lengthA < 1e-5f || lengthB < 1e-5f) {
        return LerpUnclamped(a, b, t);
    }
    const Vector3 from = a / lengthA;
    const Vector3 to = b / lengthB;
    const float cosine = Mathf::Clamp(Dot(from, to), -1.0f, 1.0f);
    const float length = Mathf::LerpUnclamped(lengthA, lengthB, t);
    if (cosine > 0.9999f) {
        // Nearly parallel: a normalised straight blend is exact enough.
        return LerpUnclamped(from, to, t).normalized() * length;
    }
    // Removing the part along from leaves the direction, perpendicular to it, in which the turn
    // proceeds.
    Vector3 ortho = to - from * cosine;
    if (ortho.sqrMagnitude() < 1e-10f) {
        // Opposite directions: any axis perpendicular to a will do.
        ortho = Cross(from, std::fabs(from.x) < 0.9f ? right() : up());
    }
    ortho.Normalize();
    const float angle = std::acos(cosine) * t;
    // For (2,0,0) and (0,4,0) at t = 0.5 the angle is 45 degrees and the length 3, giving about
    // (2.12,2.12,0).
    return (from * std::cos(angle) + ortho * std::sin(angle)) * length;
}

}  // namespace Engine
