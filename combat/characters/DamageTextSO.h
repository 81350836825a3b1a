#pragma once

#include "engine/math/Vector3.h"
#include "framework/core/BaseSO.h"

namespace Engine {
class Registry;
}

namespace Torvask {

// Spawns the floating combat texts at a character's head: numbers for damage and healing, fixed words for the rest.
// The text widgets arrive with the in-run interface; until then the texts show nothing.
class DamageTextSO : public Kelvane::Core::BaseSO {
public:
    virtual void SpawnDamage(float /*damage*/, const Engine::Vector3& /*pos*/, bool /*isCritical*/) {}
    virtual void SpawnHeal(float /*value*/, const Engine::Vector3& /*pos*/) {}
    virtual void SpawnBlocked(const Engine::Vector3& /*pos*/) {}
    virtual void SpawnInvincible(const Engine::Vector3& /*pos*/) {}
    virtual void SpawnInstantKill(const Engine::Vector3& /*pos*/) {}
    virtual void SpawnEvade(const Engine::Vector3& /*pos*/) {}
    virtual void SpawnRevive(const Engine::Vector3& /*pos*/) {}

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
