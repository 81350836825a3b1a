/*
 * Holds a colour as four floats with arithmetic that treats alpha like the other channels. Results
 * are not clamped, so sums and scaled colours can leave [0, 1].
 */
#pragma once

#include "engine/math/Mathf.h"

namespace Engine {

// Linear RGBA colour with float channels, normally in [0, 1].
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    // Starts fully transparent, the same as clear(), whereas the constructor below defaults to
    // opaque.
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    friend constexpr Color operator+(const Color& x, const Color& y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(const Color& x, const Color& y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    // Channel by channel (tinting).
    friend constexpr Color operator*(const Color& x, const Color& y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    // Alpha is scaled too: white() * 0.5f is (0.5, 0.5, 0.5, 0.5), not an opaque grey.
    friend constexpr Color operator*(const Color& c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }
    friend constexpr Color operator*(float s, const Color& c) { return c * s; }
    friend constexpr Color operator/(const Color& c, float s) { return {c.r / s, c.g / s, c.b / s, c.a / s}; }
    // Approximate equality, as for vectors: squared distance below 1e-10.
    friend constexpr bool operator==(const Color& x, const Color& y) {
        // One channel off by 0.000005 gives 2.5e-11 and counts as equal; a step of 1/255 gives
        // about 1.5e-5 and does not. Such equality is not transitive, so it does not suit hashing.
        const Color d = x - y;
        return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 9.99999944e-11f;
    }

    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        // A factor outside [0, 1] yields an end colour, so 1.5 gives y; black to white at 0.25
        // gives 0.25 in r, g and b with alpha 1.
        t = Mathf::Clamp01(t);
        return x + (y - x) * t;
    }
};

}  // namespace Engine
