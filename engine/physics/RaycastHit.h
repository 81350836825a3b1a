#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

class Collider;

// Where a cast met a collider.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Collider* collider = nullptr;
};

}  // namespace Engine
