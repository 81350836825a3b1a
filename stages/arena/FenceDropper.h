#pragma once

#include <vector>

#include "engine/math/Vector3.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class Registry;
}
namespace Kelvane::Variables {
class RectVariable;
}

namespace Torvask {

// An item the fence dropper drops; what it does on landing is its own.
class FenceDropperItem : public Kelvane::Core::BaseMono {
public:
    virtual void Drop() {}

    static void Reflect(Engine::Registry& registry);
};

// While the boss fence stands, drops one of its items every `dropInterval` seconds of game time somewhere inside
// the fence's rectangle.
class FenceDropper : public Kelvane::Core::BaseMono {
public:
    Kelvane::Variables::RectVariable* bossFenceRect = nullptr;
    float dropInterval = 1.0f;
    std::vector<FenceDropperItem*> dropItems;
    bool canDrop = false;
    float lastTimeDrop = 0.0f;

    void Show();
    void Hide();
    void Tick() override;
    // A uniformly random point in the inner 80 % of the fence's rectangle, on the ground.
    Engine::Vector3 GetPosition() const;

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
