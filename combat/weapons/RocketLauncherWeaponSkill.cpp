/*
 * Fires a pooled rocket in a coroutine that lasts as long as the shot. DoUse gates and aims; Shoot
 * plays the gun's attack, places and sets up the rocket, makes the launch noise, waits and ends
 * the shot. The caster's upgrades are read at launch and travel with the rocket.
 */
#include "combat/weapons/RocketLauncherWeaponSkill.h"

#include "combat/characters/IDamageTaker.h"
#include "combat/characters/ISkillCaster.h"
#include "combat/skills/SkillMono.h"
#include "combat/weapons/Rocket.h"
#include "combat/weapons/WeaponBase.h"
#include "engine/reflect/Registry.h"
#include "framework/pooling/Pools.h"

namespace Torvask {

void RocketLauncherWeaponSkill::DoUse() {
    WeaponSkill::DoUse();
    if (!ReadyToFire(dynamic_cast<RangeWeapon*>(WeaponObject())))
        return;
    Mono()->StartCoroutine(Shoot(AimAt(*Target())));
}

Engine::Coroutine RocketLauncherWeaponSkill::Shoot(Engine::Vector3 dir) {
    ISkillCaster* caster = Caster();
    auto* gun = dynamic_cast<RangeWeapon*>(WeaponObject());
    DamageData hit = BaseHit(dir);
    hit.StunDuration = caster->RocketLauncherShockWave();
    const float wait = gun->DoAttack(dir, false, 1.0f);
    // Without a prefab, a pool or a spawned rocket, the sounds, the wait and EndShot still run, so
    // the shot ends normally.
    if (rocketPrefab && pools) {
        if (Rocket* rocket = pools->Spawn(*rocketPrefab)) {
            PlaceAtMuzzle(rocket->transform(), *gun, dir);
            // Five seconds of fire and an inferno upgrade of 3 make an 8 s zone. The rocket gets
            // the weapon's sound radius for the noise of its own explosion, separate from the
            // launch noise below.
            rocket->Setup(caster, hit, WeaponStatData.speed, rocketAliveTime, explosionRadius,
                          fireZoneAliveTime + caster->RocketLauncherInferno(), fireZoneDoDamegePerSecond, SoundRadius(),
                          0.0f);
        }
    }
    EmitSound();
    PlayAudio(actionAudio);
    co_await Engine::WaitForSeconds(wait);
    EndShot();
}

void RocketLauncherWeaponSkill::Reflect(Engine::Registry& registry) {
    registry.Class<RocketLauncherWeaponSkill, WeaponSkill>("Torvask::RocketLauncherWeaponSkill")
        .Field("rocketAliveTime", &RocketLauncherWeaponSkill::rocketAliveTime)
        .Field("explosionRadius", &RocketLauncherWeaponSkill::explosionRadius)
        .Field("fireZoneAliveTime", &RocketLauncherWeaponSkill::fireZoneAliveTime)
        .Field("fireZoneDoDamegePerSecond", &RocketLauncherWeaponSkill::fireZoneDoDamegePerSecond)
        .Field("rocketPrefab", &RocketLauncherWeaponSkill::rocketPrefab);
}

}  // namespace Torvask
