#pragma once

#include <cstdint>

namespace Engine {
class GameObject;
}

namespace Kelvane::Pooling {

// A template to create in advance when the pool is set up, and how many of it.
struct PoolData {
    Engine::GameObject* prefab = nullptr;
    int32_t preSpawn = 0;
};

}  // namespace Kelvane::Pooling
