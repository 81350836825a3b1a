/*
 * Fires a single bullet in a coroutine that lasts as long as the shot. DoUse gates and aims, then
 * Shoot fires, waits for the time DoAttack returned and closes the shot with EndShot. The silent
 * trigger is read per shot for the sound and on each update for the skin, so the skin follows the
 * upgrade between shots too.
 */
#include "combat/weapons/PistolWeaponSkill.h"

#include "combat/characters/IDamageTaker.h"
#include "combat/characters/ISkillCaster.h"
#include "combat/skills/SkillMono.h"
#include "combat/weapons/Bullet.h"
#include "combat/weapons/WeaponBase.h"
#include "engine/audio/AudioClip.h"
#include "engine/reflect/Registry.h"

namespace Torvask {

void PistolWeaponSkill::DoUse() {
    WeaponSkill::DoUse();
    if (!ReadyToFire(dynamic_cast<RangeWeapon*>(WeaponObject())))
        return;
    Mono()->StartCoroutine(Shoot(AimAt(*Target())));
}

Engine::Coroutine PistolWeaponSkill::Shoot(Engine::Vector3 dir) {
    ISkillCaster* caster = Caster();
    auto* gun = dynamic_cast<RangeWeapon*>(WeaponObject());
    DamageData hit = BaseHit(dir);
    hit.ExecuteThreshold = caster->PistolHeadshot();
    const float wait = gun->DoAttack(dir, false, 1.0f);

    const bool silent = caster->PistolGhostTrigger() > 0;
    // The ricochet value is cut to a whole number, so 2.9 gives 2. The bullet is told about the
    // silent trigger as well, apart from the gun's own noise below.
    FireBullet(bulletPrefab, *gun, dir, bulletAliveTime, hit, static_cast<int>(caster->PistolRichochet()), silent);
    if (silent) {
        PlayAudio(silentAudio);
    } else {
        EmitSound();
        PlayAudio(actionAudio);
    }
    // The shot stays open for the time the gun's attack asked for; EndShot must come after this
    // wait.
    co_await Engine::WaitForSeconds(wait);
    EndShot();
}

void PistolWeaponSkill::DoUpdate() {
    WeaponSkill::DoUpdate();
    ISkillCaster* caster = Caster();
    auto* gun = dynamic_cast<RangeWeapon*>(WeaponObject());
    if (gun && caster)
        gun->ChangeSkin(caster->PistolGhostTrigger() > 0 ? silentSkin : defaultSkin);
}

void PistolWeaponSkill::Reflect(Engine::Registry& registry) {
    registry.Class<PistolWeaponSkill, WeaponSkill>("Torvask::PistolWeaponSkill")
        .Field("bulletAliveTime", &PistolWeaponSkill::bulletAliveTime)
        .Field("defaultSkin", &PistolWeaponSkill::defaultSkin)
        .Field("silentSkin", &PistolWeaponSkill::silentSkin)
        .Field("silentAudio", &PistolWeaponSkill::silentAudio)
        .Field("bulletPrefab", &PistolWeaponSkill::bulletPrefab);
}

}  // namespace Torvask
