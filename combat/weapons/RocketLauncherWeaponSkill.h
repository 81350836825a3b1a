#pragma once

#include "combat/weapons/WeaponSkill.h"
#include "engine/core/Coroutine.h"

namespace Torvask {

class Rocket;

// Fires one rocket per use. It stuns what its blast hits for the caster's shock wave, and the fire zone it leaves
// burns for the caster's inferno seconds longer.
class RocketLauncherWeaponSkill : public WeaponSkill {
public:
    float rocketAliveTime = 2.0f;
    float explosionRadius = 2.0f;
    float fireZoneAliveTime = 5.0f;
    // Seconds between the fire zone's burns.
    float fireZoneDoDamegePerSecond = 1.0f;
    Rocket* rocketPrefab = nullptr;

    void DoUse() override;

    static void Reflect(Engine::Registry& registry);

private:
    Engine::Coroutine Shoot(Engine::Vector3 dir);
};

}  // namespace Torvask
