/*
 * Fires a burst as a coroutine, so one use spans several frames. DoUse checks the target and
 * weapon and fixes the direction; Burst builds one hit record, fires along that direction with a
 * wait after each shot, and closes the use through EndShot.
 */
#include "combat/weapons/SmgWeaponSkill.h"

#include "combat/characters/IDamageTaker.h"
#include "combat/characters/ISkillCaster.h"
#include "combat/skills/SkillMono.h"
#include "combat/weapons/Bullet.h"
#include "combat/weapons/WeaponBase.h"
#include "engine/reflect/Registry.h"

namespace Torvask {

void SmgWeaponSkill::DoUse() {
    WeaponSkill::DoUse();
    // The cast gives null for a missing weapon or one of another kind, and ReadyToFire then ends
    // the use. Its success is also what allows Target and Mono to be used unchecked below.
    if (!ReadyToFire(dynamic_cast<RangeWeapon*>(WeaponObject())))
        return;
    Mono()->StartCoroutine(Burst(AimAt(*Target())));
}

Engine::Coroutine SmgWeaponSkill::Burst(Engine::Vector3 dir) {
    ISkillCaster* caster = Caster();
    WeaponObject()->SetVisual(dir, false);
    // The record is built once, so later changes to the caster's damage do not reach the rest of
    // this burst.
    DamageData hit = BaseHit(dir);
    hit.Slow = slowPercentage;
    hit.SlowDuration = caster->SmgSlowshot();
    hit.SpeedBuffOnKill = speedBuffOnKillPercent;
    hit.SpeedBuffOnKillDuration = caster->SmgSpeedSpray();
    hit.DeadBodyExplosion = caster->SmgExplode();
    // A target that dies mid-burst does not stop it: the rest flies along the same direction.
    for (int shot = 0; shot < burstCount; ++shot) {
        // The weapon is fetched again after every wait, since it may have gone back to the pool
        // meanwhile.
        auto* gun = dynamic_cast<RangeWeapon*>(WeaponObject());
        if (!gun)
            break;
        const float wait = gun->DoAttack(dir, false, 1.0f);
        FireBullet(bulletPrefab, *gun, dir, bulletAliveTime, hit, 0, false);
        EmitSound();
        PlayAudio(actionAudio);
        co_await Engine::WaitForSeconds(wait);
    }
    if (auto* gun = dynamic_cast<RangeWeapon*>(WeaponObject()))
        co_await Engine::WaitForSeconds(gun->GetAnimationDuration(gun->AttackAnim()));
    // Reached even when the gun is gone, so the use does not stay open.
    EndShot();
}

void SmgWeaponSkill::Reflect(Engine::Registry& registry) {
    registry.Class<SmgWeaponSkill, WeaponSkill>("Torvask::SmgWeaponSkill")
        .Field("bulletAliveTime", &SmgWeaponSkill::bulletAliveTime)
        .Field("burstCount", &SmgWeaponSkill::burstCount)
        .Field("burstDelay", &SmgWeaponSkill::burstDelay)
        .Field("speedBuffOnKillPercent", &SmgWeaponSkill::speedBuffOnKillPercent)
        .Field("slowPercentage", &SmgWeaponSkill::slowPercentage)
        .Field("bulletPrefab", &SmgWeaponSkill::bulletPrefab);
}

}  // namespace Torvask
