/*
 * Runs a side weapon that fires from a hovering drone. DoUse spawns the drone and starts Shoot on
 * the skill's SkillMono, and StopUse returns the drone and ends the loop. Shoot looks up caster,
 * drone and target afresh in each round, so it idles while one is missing and resumes when they
 * are back.
 */
#include "combat/weapons/DroneSideWeaponSkill.h"

#include "combat/characters/IDamageTaker.h"
#include "combat/characters/ISkillCaster.h"
#include "combat/skills/SkillMono.h"
#include "combat/weapons/Bullet.h"
#include "combat/weapons/Drone.h"
#include "combat/weapons/Projectile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/Registry.h"
#include "framework/pooling/Pools.h"

namespace Torvask {

void DroneSideWeaponSkill::DoUse() {
    SideWeaponSkill::DoUse();
    if (dronePrefab && pools) {
        if (Drone* drone = pools->Spawn(*dronePrefab)) {
            drone->Setup(Caster());
            drone_ = drone;
        }
    }
    // Started even when no drone was spawned; Shoot then only waits from frame to frame.
    if (SkillMono* mono = Mono())
        mono->StartCoroutine(Shoot());
}

Engine::Coroutine DroneSideWeaponSkill::Shoot() {
    while (true) {
        ISkillCaster* caster = Caster();
        Drone* drone = drone_.Get();
        // The range is measured from the caster, not from the drone, so the hovering height does
        // not shorten it.
        IDamageTaker* target = caster ? caster->GetNearestEnemy({}, caster->Position(), range, true) : nullptr;
        if (!drone || !target || !target->CanBeTargeted()) {
            // The wait is essential: continuing without it would spin inside a single resume and
            // freeze the game.
            co_await Engine::NextFrame();
            continue;
        }
        const Engine::Transform* muzzle = drone->HitPoint();
        const Engine::Vector3 from = muzzle ? muzzle->position() : drone->transform().position();
        // Aimed from the point where the bullet starts, so the shot tilts down from the drone to
        // the target's aim point.
        const Engine::Vector3 dir = (target->CastPosition() - from).normalized();
        const float wait = drone->DoAttack(dir);
        if (bulletPrefab && pools) {
            if (Bullet* bullet = pools->Spawn(*bulletPrefab)) {
                bullet->transform().SetPosition(from);
                bullet->transform().SetRotation(Engine::Quaternion::LookRotation(dir));
                DamageData hit = CasterHit();
                // Only this shot's record is changed, so each bullet pushes its target along its
                // own flight direction.
                hit.KnockBackDir = dir;
                // The last three arguments mean a sound radius of 0, no ricochets and not silent.
                bullet->Setup(caster, speed, bulletAliveTime, hit, 0.0f, 0, false);
            }
        }
        co_await Engine::WaitForSeconds(wait);
    }
}

void DroneSideWeaponSkill::StopUse() {
    SideWeaponSkill::StopUse();
    if (Drone* drone = drone_.Get())
        Projectile::Return(pools, drone->gameObject());
    // Emptied so that SpawnedDrone does not report a drone that is back in the pool and may be
    // spawned for someone else.
    drone_.Reset();
    // Ends whatever runs on this mono, not just Shoot.
    if (SkillMono* mono = Mono())
        mono->StopAllCoroutines();
}

void DroneSideWeaponSkill::Reflect(Engine::Registry& registry) {
    registry.Class<DroneSideWeaponSkill, SideWeaponSkill>("Torvask::DroneSideWeaponSkill")
        .Field("range", &DroneSideWeaponSkill::range)
        .Field("speed", &DroneSideWeaponSkill::speed)
        .Field("bulletAliveTime", &DroneSideWeaponSkill::bulletAliveTime)
        .Field("spawnInterval", &DroneSideWeaponSkill::spawnInterval)
        .Field("dronePrefab", &DroneSideWeaponSkill::dronePrefab)
        .Field("bulletPrefab", &DroneSideWeaponSkill::bulletPrefab);
}

}  // namespace Torvask
