/*
 * Registers a level's template as its only field, since the index and display number are assigned
 * at run time, and the level behaviour without fields.
 */
#include "services/levels/LevelData.h"

#include "engine/reflect/Registry.h"

namespace Torvask::LevelSystem {

void LevelData::Reflect(Engine::Registry& registry) {
    registry.Class<LevelData, Kelvane::Core::BaseSO>("Torvask::LevelSystem::LevelData")
        .Field("levelPrefab", &LevelData::levelPrefab);
    registry.Class<Level, Kelvane::Core::BaseMono>("Torvask::LevelSystem::Level");
}

}  // namespace Torvask::LevelSystem
