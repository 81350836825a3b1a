#pragma once

#include "engine/math/Random.h"

namespace Torvask {

// Chance tests of the fight: a uniform roll in [0, 1) from the game's random source, so a chance of 1 always passes
// and a chance of 0 never does.
inline float Roll() {
    constexpr int kSteps = 1 << 24;
    return static_cast<float>(Engine::Random::Range(0, kSteps)) / static_cast<float>(kSteps);
}

}  // namespace Torvask
