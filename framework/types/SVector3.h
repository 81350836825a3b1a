#pragma once

#include "engine/math/Vector3.h"

namespace Kelvane::DataType {

// A serialisable twin of the engine's 3-D vector.
struct SVector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr SVector3() = default;
    constexpr explicit SVector3(const Engine::Vector3& v) : x(v.x), y(v.y), z(v.z) {}
    constexpr operator Engine::Vector3() const { return {x, y, z}; }

    constexpr bool operator==(const SVector3&) const = default;
};

}  // namespace Kelvane::DataType
