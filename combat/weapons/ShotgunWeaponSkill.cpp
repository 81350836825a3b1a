/*
 * Fires a fan of pellets in a coroutine that lasts as long as the shot. DoUse gates and aims;
 * Shoot builds one damage record, turns the aim by a step per pellet, fires them all at once, then
 * waits and ends the shot. Noise and audio come once per shot, not per pellet.
 */
#include "combat/weapons/ShotgunWeaponSkill.h"

#include "combat/characters/IDamageTaker.h"
#include "combat/characters/ISkillCaster.h"
#include "combat/skills/SkillMono.h"
#include "combat/weapons/Bullet.h"
#include "combat/weapons/WeaponBase.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/Registry.h"

namespace Torvask {

void ShotgunWeaponSkill::DoUse() {
    WeaponSkill::DoUse();
    if (!ReadyToFire(dynamic_cast<RangeWeapon*>(WeaponObject())))
        return;
    Mono()->StartCoroutine(Shoot(AimAt(*Target())));
}

Engine::Coroutine ShotgunWeaponSkill::Shoot(Engine::Vector3 dir) {
    ISkillCaster* caster = Caster();
    auto* gun = dynamic_cast<RangeWeapon*>(WeaponObject());
    DamageData hit = BaseHit(dir);
    hit.BurnPercent = burnPercentage;
    hit.BurnInterval = burnInterval;
    hit.BurnDuration = caster->ShotgunBurn();
    hit.KnockBack = caster->ShotgunRepel();
    // Takers are pushed along the aim, not along the path of the pellet that hit them.
    hit.KnockBackDir = dir;
    const float wait = gun->DoAttack(dir, false, 1.0f);
    // The base pellets sit symmetrically about the aim; the storm's extra ones go on past the last.
    const float pellets = static_cast<float>(palletCount) + caster->ShotgunPalletStorm();
    // Five base pellets give 2 and four give 1.5, so an even count has no pellet on the aim
    // itself.
    const float middle = static_cast<float>(palletCount - 1) / 2.0f;
    // The count stays a float, so a fraction adds a whole pellet: 5.5 fires six.
    for (int i = 0; static_cast<float>(i) < pellets; ++i) {
        // With 5 base pellets, 2 extra and a 10 degree step, the angles run from -20 to 20, then
        // 30 and 40.
        const float angle = palletSpreadAngle * (static_cast<float>(i) - middle);
        const Engine::Vector3 pellet = Engine::Quaternion::Euler(0.0f, angle, 0.0f) * dir;
        // Each pellet carries the full record; the damage is not split among them.
        FireBullet(bulletPrefab, *gun, pellet, bulletAliveTime, hit, 0, false);
    }
    EmitSound();
    PlayAudio(actionAudio);
    co_await Engine::WaitForSeconds(wait);
    EndShot();
}

void ShotgunWeaponSkill::Reflect(Engine::Registry& registry) {
    registry.Class<ShotgunWeaponSkill, WeaponSkill>("Torvask::ShotgunWeaponSkill")
        .Field("bulletAliveTime", &ShotgunWeaponSkill::bulletAliveTime)
        .Field("palletCount", &ShotgunWeaponSkill::palletCount)
        .Field("palletSpreadAngle", &ShotgunWeaponSkill::palletSpreadAngle)
        .Field("burnPercentage", &ShotgunWeaponSkill::burnPercentage)
        .Field("burnInterval", &ShotgunWeaponSkill::burnInterval)
        .Field("bulletPrefab", &ShotgunWeaponSkill::bulletPrefab);
}

}  // namespace Torvask
