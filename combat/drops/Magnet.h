#pragma once

#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class Collider;
class Registry;
class SphereCollider;
}  // namespace Engine

namespace Torvask {

class Stat;

// The hero's pick-up sphere: its radius follows the magnet stat every tick, and a drop item that enters it starts
// being collected.
class Magnet : public Kelvane::Core::BaseMono {
public:
    Stat* magnet = nullptr;
    // A trigger.
    Engine::Handle<Engine::SphereCollider> collider;

    void Tick() override;
    void OnTriggerEnter(Engine::Collider& other) override;

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
