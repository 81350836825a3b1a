#pragma once

#include "engine/core/Action.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class Collider;
}

namespace Kelvane::Common {

// Forwards its object's trigger overlaps (enter, stay, exit) with the other collider to subscribers.
class Trigger : public Core::BaseMono {
public:
    Engine::Action<Engine::Collider&> OnOverlapEnterEvent;
    Engine::Action<Engine::Collider&> OnOverlapStayEvent;
    Engine::Action<Engine::Collider&> OnOverlapExitEvent;

    void OnTriggerEnter(Engine::Collider& other) override { OnOverlapEnterEvent.Invoke(other); }
    void OnTriggerStay(Engine::Collider& other) override { OnOverlapStayEvent.Invoke(other); }
    void OnTriggerExit(Engine::Collider& other) override { OnOverlapExitEvent.Invoke(other); }
};

}  // namespace Kelvane::Common
