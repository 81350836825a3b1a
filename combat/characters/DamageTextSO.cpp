#include "combat/characters/DamageTextSO.h"

#include "engine/reflect/Registry.h"

namespace Torvask {

void DamageTextSO::Reflect(Engine::Registry& registry) {
    registry.Class<DamageTextSO, Kelvane::Core::BaseSO>("Torvask::DamageTextSO");
}

}  // namespace Torvask
