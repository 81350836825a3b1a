/*
 * Produces random numbers, points and rotations from a four-word generator state. Random draws
 * from one shared state held by Current(), while RandomStream passes its own state to the same
 * NextBits and UnitFloat. Shapes are drawn by rejection, so one call may advance the shared state
 * by a varying number of draws.
 */
#include "engine/math/Random.h"

#include "engine/math/RandomStream.h"

#include <cmath>

namespace Engine {

namespace {

// Spreads a seed over the four state words; never yields the all-zero state.
Random::State Seeded(uint32_t seed) {
    // An all-zero state would make the generator return zero forever. The + 1 prevents it, since a
    // zero word is followed by 1.
    Random::State s{};
    uint32_t x = seed;
    for (uint32_t& word : s.s) {
        word = x;
        x = 1812433253u * (x ^ (x >> 30)) + 1u;
    }
    return s;
}

Random::State& Current() {
    // Seeded with 0 on first use, so draws made before InitState are repeatable too.
    static Random::State state = Seeded(0);
    return state;
}

uint32_t Rotl(uint32_t v, int k) {
    // k must be from 1 to 31; 0 would shift by the full 32 bits, which is undefined.
    return (v << k) | (v >> (32 - k));
}

// xoshiro128**
uint32_t NextBits(Random::State& state) {
    uint32_t* s = state.s;
    const uint32_t result = Rotl(s[1] * 5u, 7) * 9u;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

uint32_t NextBits() {
    return NextBits(Current());
}

// The 23 high bits as a float in [0, 1], both ends included.
float UnitFloat(uint32_t bits) {
    // The divisor is 2^23 - 1, the largest value left after the shift, so the top draw gives
    // exactly 1.
    return static_cast<float>(bits >> 9) / 8388607.0f;
}

// Unbiased uniform integer in [0, n), n > 0.
uint32_t Below(uint64_t n) {
    // Largest multiple of n within 2^32; draws at or above it are repeated, as they would favour
    // small remainders. For n = 3 just the value 4294967295 is rejected.
    const uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % n);
    uint64_t bits;
    do {
        bits = NextBits();
    } while (bits >= limit);
    return static_cast<uint32_t>(bits % n);
}

// Uniform in [-1, 1].
float Signed() {
    return Random::value() * 2.0f - 1.0f;
}

}  // namespace

void Random::InitState(uint32_t seed) {
    Current() = Seeded(seed);
}

Random::State Random::GetState() {
    return Current();
}

void Random::SetState(const State& state) {
    Current() = state;
}

int Random::Range(int min, int max) {
    // Returns without drawing, so the sequence does not advance, and keeps a span of zero from
    // reaching Below.
    if (min == max) {
        return min;
    }
    if (max < min) {
        // 64-bit arithmetic because the span can exceed an int. Range(5, 2) has span 3 and yields
        // 3, 4 or 5.
        const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(min) - max);
        return static_cast<int>(static_cast<int64_t>(max) + 1 + Below(span));
    }
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    return static_cast<int>(static_cast<int64_t>(min) + Below(span));
}

float Random::value() {
    return UnitFloat(NextBits());
}

float Random::Range(float min, float max) {
    const float t = value();
    return min * (1.0f - t) + max * t;
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        const Vector3 p(Signed(), Signed(), Signed());
        // Discarding the corners of the cube keeps the density even throughout the ball.
        if (p.sqrMagnitude() <= 1.0f) {
            return p;
        }
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        const Vector3 p = insideUnitSphere();
        const float sqr = p.sqrMagnitude();
        // Very short vectors are redrawn, since scaling them up would magnify their coarse steps,
        // and zero has no direction.
        if (sqr > 1e-4f) {
            return p / std::sqrt(sqr);
        }
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        const Vector2 p(Signed(), Signed());
        if (p.sqrMagnitude() <= 1.0f) {
            return p;
        }
    }
}

Quaternion Random::rotation() {
    // A point drawn uniformly in the 4D ball, pushed onto its surface, is a uniform rotation.
    for (;;) {
        const Quaternion q(Signed(), Signed(), Signed(), Signed());
        const float sqr = Quaternion::Dot(q, q);
        if (sqr <= 1.0f && sqr > 1e-4f) {
            const float inv = 1.0f / std::sqrt(sqr);
            return {q.x * inv, q.y * inv, q.z * inv, q.w * inv};
        }
    }
}

RandomStream::RandomStream(uint32_t seed) : state_(Seeded(seed)) {}

float RandomStream::value() {
    return UnitFloat(NextBits(state_));
}

}  // namespace Engine
