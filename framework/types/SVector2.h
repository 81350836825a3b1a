#pragma once

#include "engine/math/Vector2.h"

namespace Kelvane::DataType {

// A serialisable twin of the engine's 2-D vector.
struct SVector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr SVector2() = default;
    constexpr SVector2(float x_, float y_) : x(x_), y(y_) {}
    constexpr explicit SVector2(const Engine::Vector2& v) : x(v.x), y(v.y) {}
    constexpr operator Engine::Vector2() const { return {x, y}; }

    constexpr bool operator==(const SVector2&) const = default;
};

}  // namespace Kelvane::DataType
