#pragma once

#include <array>
#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine {

// An oriented box in world space (navigation obstacles and cut areas).
struct NavBox {
    Vector3 center;
    Vector3 halfExtents;
    Quaternion rotation = Quaternion::identity();

    std::array<Vector3, 8> Corners() const {
        std::array<Vector3, 8> corners;
        for (int i = 0; i < 8; ++i) {
            const Vector3 local((i & 1) ? halfExtents.x : -halfExtents.x, (i & 2) ? halfExtents.y : -halfExtents.y,
                                (i & 4) ? halfExtents.z : -halfExtents.z);
            corners[static_cast<size_t>(i)] = center + rotation * local;
        }
        return corners;
    }
    // Whether the point lies in the box, with the box grown by `slack` along its local up axis.
    bool Contains(const Vector3& point, float slack = 0.0f) const {
        const Vector3 local = Quaternion::Inverse(rotation) * (point - center);
        return std::abs(local.x) <= halfExtents.x && std::abs(local.y) <= halfExtents.y + slack &&
               std::abs(local.z) <= halfExtents.z;
    }
};

}  // namespace Engine
