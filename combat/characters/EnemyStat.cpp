/*
 * Makes the enemy's stat sheet known to the engine's reflection registry: first the enum its type
 * field uses, then the class with its base and fields.
 */
#include "combat/characters/EnemyStat.h"

#include "engine/reflect/Registry.h"

namespace Torvask {

void EnemyStat::Reflect(Engine::Registry& registry) {
    registry.Enum<EnemyType>("Torvask::EnemyType", {{"Normal", EnemyType::Normal}, {"Boss", EnemyType::Boss}});
    // Each string stands apart from the member pointer beside it, so a field added to the class
    // stays unknown to the registry until it is listed here.
    registry.Class<EnemyStat, Kelvane::Core::BaseSO>("Torvask::EnemyStat")
        .Field("type", &EnemyStat::type)
        .Field("damage", &EnemyStat::damage)
        .Field("maxHp", &EnemyStat::maxHp)
        .Field("moveSpeed", &EnemyStat::moveSpeed)
        .Field("seekMoveSpeed", &EnemyStat::seekMoveSpeed)
        .Field("def", &EnemyStat::def)
        .Field("block", &EnemyStat::block)
        .Field("criticalRate", &EnemyStat::criticalRate)
        .Field("criticalDamage", &EnemyStat::criticalDamage)
        .Field("lookingDistance", &EnemyStat::lookingDistance)
        .Field("lookingAngle", &EnemyStat::lookingAngle)
        .Field("idleTimeAtPatrolPoint", &EnemyStat::idleTimeAtPatrolPoint)
        .Field("hearingRadius", &EnemyStat::hearingRadius);
}

}  // namespace Torvask
