/*
 * Keeps a trigger sphere as wide as a stat's combat value and starts the pickup of drop items that
 * touch it.
 */
#include "combat/drops/Magnet.h"

#include "combat/drops/DropItem.h"
#include "combat/stats/Stat.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/Registry.h"

namespace Torvask {

void Magnet::Tick() {
    BaseMono::Tick();
    Engine::SphereCollider* sphere = collider.Get();
    if (sphere && magnet && sphere->radius() != magnet->CombatValue)  // a new radius rebuilds the shape
        sphere->SetRadius(magnet->CombatValue);
}

// The collider may sit on a child of the item, so the search climbs the parents; colliders without
// a DropItem above them are ignored.
void Magnet::OnTriggerEnter(Engine::Collider& other) {
    if (DropItem* item = other.gameObject().GetComponentInParent<DropItem>())
        item->OnPickup(false, transform().position());
}

void Magnet::Reflect(Engine::Registry& registry) {
    registry.Class<Magnet, Kelvane::Core::BaseMono>("Torvask::Magnet")
        .Field("magnet", &Magnet::magnet)
        .Field("collider", &Magnet::collider);
}

}  // namespace Torvask
