#pragma once

#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

// The process-wide random source. The sequence depends only on the seed (xoshiro128** underneath,
// integer arithmetic and rejection sampling only), so it is the same on every platform and run.
// Not thread-safe: draw from the main thread.
class Random {
public:
    struct State {
        uint32_t s[4];
        friend bool operator==(const State&, const State&) = default;
    };

    static void InitState(uint32_t seed);
    static State GetState();
    static void SetState(const State& state);

    // Uniform in [min, max); min when min == max; in (max, min] when max < min.
    static int Range(int min, int max);
    // Uniform in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform in [0, 1], both ends included.
    static float value();
    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();
    // Uniformly distributed rotation.
    static Quaternion rotation();
};

}  // namespace Engine
