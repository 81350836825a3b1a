/*
 * Passes a collider's entry on to the listeners of OnPassTriggered, but only when the collider's
 * own object has a Player component.
 */
#include "stages/map/DoorPassTrigger.h"

#include "combat/characters/Player.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Registry.h"

namespace Torvask {

void DoorPassTrigger::OnTriggerEnter(Engine::Collider& other) {
    if (other.gameObject().GetComponent<Player>())
        OnPassTriggered.Invoke(*this);
}

void DoorPassTrigger::Reflect(Engine::Registry& registry) {
    registry.Class<DoorPassTrigger, Kelvane::Core::BaseMono>("Torvask::DoorPassTrigger");
}

}  // namespace Torvask
