/*
 * Registers the abstract stage list type under BaseSO, with no fields.
 */
#include "combat/drops/ILevels.h"

#include "engine/reflect/Registry.h"

namespace Torvask {

void ILevels::Reflect(Engine::Registry& registry) {
    registry.Class<ILevels, Kelvane::Core::BaseSO>("Torvask::ILevels");
}

}  // namespace Torvask
