#pragma once

#include "engine/core/Action.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class Collider;
class Registry;
}  // namespace Engine

namespace Torvask {

// A trigger volume on one side of a doorway: tells its door when the hero walks into it.
class DoorPassTrigger : public Kelvane::Core::BaseMono {
public:
    Engine::Action<DoorPassTrigger&> OnPassTriggered;

    void OnTriggerEnter(Engine::Collider& other) override;

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
