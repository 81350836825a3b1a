#pragma once

#include <cstdint>
#include <vector>

#include "engine/nav/NavBaker.h"

namespace Engine::Testing {

// Two 10 x 10 rooms side by side on a ground at height 0: room A spans x -10..0, room B x 0..10, z -5..5. A wall
// along x = 0 separates them, with a doorway 2 wide at z -1..1 that a cut box covers.
struct TwoRooms {
    static constexpr float kWallHalfThickness = 0.25f;

    static NavBox Door() { return {{0, 1, 0}, {0.6f, 1, 1}}; }

    static NavBakeInput Input() {
        NavBakeInput input;
        input.vertices = {{-10, 0, -5}, {10, 0, -5}, {10, 0, 5}, {-10, 0, 5}};
        input.triangles = {0, 2, 1, 0, 3, 2};
        input.obstacles = {{{0, 1.5f, 3}, {kWallHalfThickness, 1.5f, 2}},
                           {{0, 1.5f, -3}, {kWallHalfThickness, 1.5f, 2}}};
        input.cuts = {Door()};
        return input;
    }

    static const std::vector<uint8_t>& Bytes() {
        static const std::vector<uint8_t> bytes = NavBaker::Bake(Input());
        return bytes;
    }
};

}  // namespace Engine::Testing
