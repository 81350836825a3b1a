#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct UiVertex {
    Vector3 position;  // in the graphic's rectangle space
    Vector2 uv;
    Color color;
};

// The triangles one graphic draws, in its own rectangle space; the renderer takes them through the rectangle's
// local-to-world matrix.
struct UiMesh {
    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;

    void Clear() {
        vertices.clear();
        indices.clear();
    }
    // A quad from its lower-left to its upper-right corner.
    void AddQuad(Vector2 min, Vector2 max, Vector2 uvMin, Vector2 uvMax, const Color& color) {
        const auto base = static_cast<uint32_t>(vertices.size());
        vertices.push_back({Vector3(min.x, min.y, 0.0f), uvMin, color});
        vertices.push_back({Vector3(min.x, max.y, 0.0f), Vector2(uvMin.x, uvMax.y), color});
        vertices.push_back({Vector3(max.x, max.y, 0.0f), uvMax, color});
        vertices.push_back({Vector3(max.x, min.y, 0.0f), Vector2(uvMax.x, uvMin.y), color});
        indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
    }
};

}  // namespace Engine
