#pragma once

#include "engine/math/Vector3.h"
#include "framework/core/BaseSO.h"

namespace Engine {
class Registry;
}

namespace Torvask {

class DamageText;

// Spawns the floating combat texts at a character's head, each from its template through the pool: numbers for
// damage (in the critical style for a critical hit) and healing, fixed words for the rest. A missing template
// shows nothing.
class DamageTextSO : public Kelvane::Core::BaseSO {
public:
    DamageText* normal = nullptr;
    DamageText* critical = nullptr;
    DamageText* evade = nullptr;
    DamageText* blocked = nullptr;
    DamageText* invincible = nullptr;
    DamageText* instantKill = nullptr;
    DamageText* heal = nullptr;
    DamageText* revive = nullptr;

    virtual void SpawnDamage(float damage, const Engine::Vector3& pos, bool isCritical);
    virtual void SpawnHeal(float value, const Engine::Vector3& pos);
    virtual void SpawnBlocked(const Engine::Vector3& pos);
    virtual void SpawnInvincible(const Engine::Vector3& pos);
    virtual void SpawnInstantKill(const Engine::Vector3& pos);
    virtual void SpawnEvade(const Engine::Vector3& pos);
    virtual void SpawnRevive(const Engine::Vector3& pos);

    static void Reflect(Engine::Registry& registry);

private:
    DamageText* Spawn(DamageText* prefab) const;
};

}  // namespace Torvask
