/*
 * Shifts the sorting order of particle systems under an object, and sets the stop action of a
 * single system.
 */
#include "framework/utils/ParticleExtension.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace Kelvane::Utils {

void ParticleExtension::SetSortingOrder(Engine::GameObject& particle, int sortingOrder) {
    // Adding keeps the systems' relative order, and repeated calls add up: orders 1 and 3 with 10
    // become 11 and 13, then 21 and 23.
    for (Engine::ParticleSystem* system : particle.GetComponentsInChildren<Engine::ParticleSystem>())
        system->SetSortingOrder(system->sortingOrder() + sortingOrder);
}

void ParticleExtension::SetStopAction(Engine::ParticleSystem& particle, Engine::ParticleStopAction stopAction) {
    particle.stopAction = stopAction;
}

}  // namespace Kelvane::Utils
