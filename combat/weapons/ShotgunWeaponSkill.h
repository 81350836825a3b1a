#pragma once

#include "combat/weapons/WeaponSkill.h"
#include "engine/core/Coroutine.h"

namespace Torvask {

// Fires a fan of pellets per use, `palletSpreadAngle` degrees apart and centred on the aim; the caster's pallet
// storm adds pellets that continue the fan on one side. Its hits burn for the caster's burn seconds and push the
// target back along the aim for the caster's repel seconds. One noise and one sound per use.
class ShotgunWeaponSkill : public WeaponSkill {
public:
    float bulletAliveTime = 2.0f;
    int palletCount = 3;
    float palletSpreadAngle = 15.0f;
    float burnPercentage = 0.2f;
    float burnInterval = 1.0f;
    Bullet* bulletPrefab = nullptr;

    void DoUse() override;

    static void Reflect(Engine::Registry& registry);

private:
    Engine::Coroutine Shoot(Engine::Vector3 dir);
};

}  // namespace Torvask
