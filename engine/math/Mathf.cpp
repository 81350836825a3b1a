/*
 * Steps a value towards a target with spring-like damping, and rounds integers to powers of two.
 * The damping keeps no state but the caller's velocity, and ClosestPowerOfTwo builds on
 * NextPowerOfTwo.
 */
#include "engine/math/Mathf.h"

namespace Engine {

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // The floor keeps omega finite when smoothTime is zero or negative.
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Polynomial approximation of exp(-x), the decay over this step.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float originalTarget = target;
    const float maxChange = maxSpeed * smoothTime;
    const float change = Clamp(current - target, -maxChange, maxChange);
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        // Overshot (or already there): stop exactly on the target.
        output = originalTarget;
        currentVelocity = 0.0f;
    }
    return output;
}

int Mathf::NextPowerOfTwo(int v) {
    if (v <= 0) {
        return 0;
    }
    // Subtracting one first lets exact powers map to themselves: 8 gives 7, then 8, while 9 gives
    // 8, smeared to 15, then 16.
    uint32_t n = static_cast<uint32_t>(v) - 1;
    n |= n >> 1;
    n |= n >> 2;
    n |= n >> 4;
    n |= n >> 8;
    n |= n >> 16;
    return static_cast<int>(n + 1);
}

int Mathf::ClosestPowerOfTwo(int v) {
    if (v <= 0) {
        return 0;
    }
    if (v >= (1 << 30)) {
        return 1 << 30;  // largest power of two an int holds
    }
    const int next = NextPowerOfTwo(v);
    const int prev = next >> 1;
    // For 6 the distances to 8 and 4 tie, giving 8; prev is 0 just for v == 1.
    if (prev == 0 || next - v <= v - prev) {
        return next;
    }
    return prev;
}

}  // namespace Engine
