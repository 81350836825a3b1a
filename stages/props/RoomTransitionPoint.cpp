/*
 * Plays its effect whenever it is enabled and raises the onNextRoom event when an object with a
 * Player component enters its trigger. It only announces the crossing; what follows is up to the
 * listeners of the event.
 */
#include "stages/props/RoomTransitionPoint.h"

#include "combat/characters/Player.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Registry.h"
#include "engine/render/ParticleSystem.h"
#include "framework/events/Channels.h"

namespace Torvask {

void RoomTransitionPoint::DoEnable() {
    BaseMono::DoEnable();
    if (Engine::ParticleSystem* effect = fx.Get())
        effect->Play();
}

void RoomTransitionPoint::OnTriggerEnter(Engine::Collider& other) {
    // The event may be unset, in which case entering does nothing.
    if (onNextRoom && other.gameObject().GetComponent<Player>())
        onNextRoom->Raise();
}

void RoomTransitionPoint::Reflect(Engine::Registry& registry) {
    registry.Class<RoomTransitionPoint, Kelvane::Core::BaseMono>("Torvask::RoomTransitionPoint")
        .Field("fx", &RoomTransitionPoint::fx)
        .Field("onNextRoom", &RoomTransitionPoint::onNextRoom);
}

}  // namespace Torvask
