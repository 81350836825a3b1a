#pragma once

#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class Collider;
class ParticleSystem;
class Registry;
}  // namespace Engine
namespace Kelvane::Events {
class Event;
}

namespace Torvask {

// A spot that raises its event when the hero steps on it; its effect plays while it is enabled.
class RoomTransitionPoint : public Kelvane::Core::BaseMono {
public:
    Engine::Handle<Engine::ParticleSystem> fx;
    Kelvane::Events::Event* onNextRoom = nullptr;

    void DoEnable() override;
    void OnTriggerEnter(Engine::Collider& other) override;

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
