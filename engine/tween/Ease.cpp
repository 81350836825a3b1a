/*
 * Turns linear progress into eased progress. EvaluateEase clamps t once and picks a formula by
 * enum value, so the helpers and cases can rely on t being in [0, 1]. The power and bounce
 * families share helpers: their Out form is the In form turned half round, 1 - In(1 - t), and
 * their InOut form plays In at half size up to t = 0.5 and Out after it. Nothing is kept between
 * calls.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;

// Four arcs of the same parabola, each shifted to its own centre and lifted so that neighbours
// meet at 1. At t = 1 / d the first gives n / d² = 1, and the second gives n * (0.5 / d)² + 0.75 =
// 1. Changing n, d or one offset alone makes the curve jump.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d)
        return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float Pow(float t, int power) {
    float result = 1.0f;
    for (int i = 0; i < power; ++i)
        result *= t;
    return result;
}

float InPower(float t, int power) {
    return Pow(t, power);
}
float OutPower(float t, int power) {
    return 1.0f - Pow(1.0f - t, power);
}
float InOutPower(float t, int power) {
    return t < 0.5f ? Pow(2.0f, power - 1) * Pow(t, power) : 1.0f - Pow(-2.0f * t + 2.0f, power) / 2.0f;
}

}  // namespace

float EvaluateEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return InPower(t, 2);
        case Ease::OutQuad:
            return OutPower(t, 2);
        case Ease::InOutQuad:
            return InOutPower(t, 2);
        case Ease::InCubic:
            return InPower(t, 3);
        case Ease::OutCubic:
            return OutPower(t, 3);
        case Ease::InOutCubic:
            return InOutPower(t, 3);
        case Ease::InQuart:
            return InPower(t, 4);
        case Ease::OutQuart:
            return OutPower(t, 4);
        case Ease::InOutQuart:
            return InOutPower(t, 4);
        case Ease::InQuint:
            return InPower(t, 5);
        case Ease::OutQuint:
            return OutPower(t, 5);
        case Ease::InOutQuint:
            return InOutPower(t, 5);
        case Ease::InExpo:
            // The exponential alone would give 2^-10, about 0.001, at t = 0, so the end point is
            // returned exactly. OutExpo needs the same at t = 1.
            return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo:
            return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
        case Ease::InOutExpo:
            if (t <= 0.0f || t >= 1.0f)
                return t;
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            // The clamp on t keeps the value under the root from going negative here and in the
            // next two cases.
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - (-2.0f * t + 2.0f) * (-2.0f * t + 2.0f)) + 1.0f) / 2.0f;
        case Ease::InElastic: {
            if (t <= 0.0f || t >= 1.0f)
                return t;
            // One swing lasts 3 units of 10t, or 0.3 of the progress. The 10.75 shift puts the
            // sine at -1 when t = 1, so the formula arrives at 1.
            constexpr float c = 2.0f * kPi / 3.0f;
            return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * c);
        }
        case Ease::OutElastic: {
            if (t <= 0.0f || t >= 1.0f)
                return t;
            constexpr float c = 2.0f * kPi / 3.0f;
            return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * c) + 1.0f;
        }
        case Ease::InOutElastic: {
            if (t <= 0.0f || t >= 1.0f)
                return t;
            // The shift of 11.125 makes the sine -1 at t = 0.5, where both branches therefore give
            // 0.5.
            constexpr float c = 2.0f * kPi / 4.5f;
            return t < 0.5f ? -(std::exp2(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * c)) / 2.0f
                            : std::exp2(-20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * c) / 2.0f + 1.0f;
        }
        case Ease::InBack:
            // The two coefficients differ by 1, so the curve ends at 1. It dips to about -0.1 near
            // t = 0.42 first.
            return (kBackOvershoot + 1.0f) * t * t * t - kBackOvershoot * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (kBackOvershoot + 1.0f) * u * u * u + kBackOvershoot * u * u;
        }
        case Ease::InOutBack: {
            constexpr float c = kBackOvershoot * 1.525f;
            return t < 0.5f
                       ? (4.0f * t * t * ((c + 1.0f) * 2.0f * t - c)) / 2.0f
                       : ((2.0f * t - 2.0f) * (2.0f * t - 2.0f) * ((c + 1.0f) * (2.0f * t - 2.0f) + c) + 2.0f) / 2.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only for a value that is not one of the enumerators, which is treated as linear.
    return t;
}

}  // namespace Engine
