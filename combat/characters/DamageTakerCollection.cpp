/*
 * Registers the set with the reflection registry as a BaseSO type and exposes its inherited
 * clearOnPlay field.
 */
#include "combat/characters/DamageTakerCollection.h"

#include "engine/reflect/Registry.h"

namespace Torvask {

void DamageTakerCollection::Reflect(Engine::Registry& registry) {
    registry.Class<DamageTakerCollection, Kelvane::Core::BaseSO>("Torvask::DamageTakerCollection")
        .Field("clearOnPlay", &DamageTakerCollection::clearOnPlay);
}

}  // namespace Torvask
