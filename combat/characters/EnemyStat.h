#pragma once

#include "framework/core/BaseSO.h"

namespace Engine {
class Registry;
}

namespace Torvask {

enum class EnemyType { Normal = 0, Boss = 1 };

// The numbers of one kind of enemy before the stage's multipliers: how hard it hits and how much it takes, how fast
// it walks on patrol and when it chases, how far and how wide it looks, how long it waits at a patrol point and how
// far it hears.
class EnemyStat : public Kelvane::Core::BaseSO {
public:
    EnemyType type = EnemyType::Normal;
    float damage = 0.0f;
    float maxHp = 0.0f;
    float moveSpeed = 0.0f;
    float seekMoveSpeed = 0.0f;
    float def = 0.0f;
    float block = 0.0f;
    float criticalRate = 0.0f;
    float criticalDamage = 0.0f;
    float lookingDistance = 0.0f;
    // The full width of the view cone, in degrees.
    float lookingAngle = 0.0f;
    float idleTimeAtPatrolPoint = 0.0f;
    float hearingRadius = 0.0f;

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
