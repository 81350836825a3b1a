#include "combat/weapons/PistolWeaponSkill.h"

#include "combat/characters/IDamageTaker.h"
#include "combat/characters/ISkillCaster.h"
#include "combat/skills/SkillMono.h"
#include "combat/weapons/Bullet.h"
#include "combat/weapons/WeaponBase.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/Registry.h"
#include "framework/events/PlayAudioEvent.h"
#include "framework/pooling/Pools.h"

namespace Torvask {

void PistolWeaponSkill::DoUse() {
    WeaponSkill::DoUse();
    IDamageTaker* target = Target();
    SkillMono* mono = Mono();
    if (!target || !target->CanBeTargeted() || !dynamic_cast<RangeWeapon*>(WeaponObject()) || !mono) {
        DoStopUse();
        return;
    }
    mono->StartCoroutine(Shoot(AimAt(*target)));
}

Engine::Coroutine PistolWeaponSkill::Shoot(Engine::Vector3 dir) {
    ISkillCaster* caster = Caster();
    auto* gun = dynamic_cast<RangeWeapon*>(WeaponObject());
    if (!caster || !gun) {
        DoStopUse();
        co_return;
    }
    DamageData hit;
    hit.SkillCaster = caster;
    hit.DamageDir = dir;
    hit.Damage = caster->Damage() + WeaponStatData.damage;
    hit.CriticalRate = caster->CriticalRate() + WeaponStatData.critRate;
    hit.CriticalDamage = caster->CriticalDamage() + WeaponStatData.critDamage;
    hit.ExecuteThreshold = caster->PistolHeadshot();
    const float wait = gun->DoAttack(dir, false, 1.0f);

    const bool silent = caster->PistolGhostTrigger() > 0;
    if (bulletPrefab && pools) {
        if (Bullet* bullet = pools->Spawn(*bulletPrefab)) {
            Engine::Transform* muzzle = gun->HitPoint();
            bullet->transform().SetPosition(muzzle ? muzzle->position() : gun->transform().position());
            bullet->transform().SetRotation(Engine::Quaternion::LookRotation(dir));
            bullet->Setup(caster, WeaponStatData.speed, bulletAliveTime, hit, SoundRadius(),
                          static_cast<int>(caster->PistolRichochet()), silent);
        }
    }
    if (silent) {
        if (playAudioEvent)
            playAudioEvent->Raise(silentAudio);
    } else {
        EmitSound();
        if (playAudioEvent)
            playAudioEvent->Raise(actionAudio);
    }
    co_await Engine::WaitForSeconds(wait);
    if (auto* still = dynamic_cast<RangeWeapon*>(WeaponObject()))
        still->PlayAnim(still->IdleAnim(), true, 1.0f, false);
    DoStopUse();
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
