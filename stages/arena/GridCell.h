#pragma once

#include <cmath>
#include <cstddef>
#include <functional>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Torvask {

// A cell of a square grid on the ground plane: x counts along x, y along z.
struct GridCell {
    int x = 0;
    int y = 0;

    friend bool operator==(const GridCell&, const GridCell&) = default;
    friend GridCell operator+(const GridCell& a, const GridCell& b) { return {a.x + b.x, a.y + b.y}; }

    // The cell holding a point, cells of `tileSize` centred on its multiples (so cell 0 spans -size/2 to size/2).
    static GridCell Of(const Engine::Vector3& pos, const Engine::Vector2& tileSize) {
        return {static_cast<int>(std::floor((pos.x + tileSize.x / 2) / tileSize.x)),
                static_cast<int>(std::floor((pos.z + tileSize.y / 2) / tileSize.y))};
    }
};

struct GridCellHash {
    size_t operator()(const GridCell& cell) const {
        return std::hash<long long>()((static_cast<long long>(cell.x) << 32) ^ static_cast<unsigned>(cell.y));
    }
};

}  // namespace Torvask
