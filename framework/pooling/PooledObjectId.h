#pragma once

#include "engine/core/Component.h"

namespace Engine {
class GameObject;
}

namespace Kelvane::Pooling {

// Put by the pool on every instance it creates: names the template the instance was made from, which is the key of
// the queue it waits in. An object without it did not come from the pool.
class PooledObjectId : public Engine::Component {
public:
    const Engine::GameObject* prefab = nullptr;
};

}  // namespace Kelvane::Pooling
