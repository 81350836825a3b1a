#pragma once

#include <cstdint>

#include "engine/math/Random.h"

namespace Engine {

// A random source of its own beside the process-wide one: the same generator, seeded by its owner, so what draws
// from it never moves the game's sequence (decorations, effects).
class RandomStream {
public:
    explicit RandomStream(uint32_t seed);

    // Uniform in [0, 1], both ends included, as Random::value.
    float value();

private:
    Random::State state_;
};

}  // namespace Engine
