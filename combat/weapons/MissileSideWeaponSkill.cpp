/*
 * Calls a rocket down on an enemy in a timed coroutine. DoUse picks the target and starts Launch,
 * which shows the marker, waits, spawns and sets up the rocket, waits again and stops the marker.
 * Target and marker are held by handles because either may be gone after a wait.
 */
#include "combat/weapons/MissileSideWeaponSkill.h"

#include <algorithm>

#include "combat/characters/IDamageTaker.h"
#include "combat/characters/ISkillCaster.h"
#include "combat/skills/SkillMono.h"
#include "combat/weapons/Projectile.h"
#include "combat/weapons/Rocket.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/Registry.h"
#include "engine/render/ParticleSystem.h"
#include "framework/pooling/Pools.h"

namespace Torvask {

void MissileSideWeaponSkill::DoUse() {
    IDamageTaker* target = BeginAimedUse(range);
    SkillMono* mono = Mono();
    if (target && mono)
        mono->StartCoroutine(Launch(target));
}

Engine::Vector3 MissileSideWeaponSkill::StartPoint(const Engine::Vector3& caster, const Engine::Vector3& marker) {
    // With the caster at z 0, a marker at z 25 gives min(0, 15) = 0, straight above the caster; a
    // marker at z 4 gives min(0, -6) = -6, so the start is pulled back.
    return {caster.x, caster.y + 10.0f, std::min(caster.z, marker.z - 10.0f)};
}

Engine::Coroutine MissileSideWeaponSkill::Launch(Engine::Handle<IDamageTaker> target) {
    const Engine::Vector3 marked = target.Get()->CastPosition();
    Engine::Handle<Engine::ParticleSystem> marker = Projectile::PlayFx(pools, targetParticle, marked, 1.0f);
    // The fallback aim, taken before the wait while the target can still be asked.
    Engine::Vector3 aim = target.Get()->Position();
    co_await Engine::WaitForSeconds(0.5f);
    // Aimed at where the enemy stands now (where it stood, should it be gone).
    if (const IDamageTaker* still = target.Get())
        aim = still->Position();
    // Fetched after the wait; without a caster no rocket leaves, but the marker is still stopped
    // below.
    ISkillCaster* caster = Caster();
    if (caster && rocketPrefab && pools) {
        const Engine::Vector3 start = StartPoint(caster->Position(), marked);
        const Engine::Vector3 dir = aim - start;
        if (Rocket* rocket = pools->Spawn(*rocketPrefab)) {
            rocket->transform().SetPosition(start);
            // This rotation sets the whole course, since the rocket flies along its forward and
            // does not steer. From (0, 10, 0) to an enemy at (0, 0, 10) it points along (0, -10,
            // 10).
            rocket->transform().SetRotation(Engine::Quaternion::LookRotation(dir));
            DamageData hit = CasterHit();
            // The blast replaces this direction for each taker; the fire zone receives the record
            // as set here.
            hit.DamageDir = dir.normalized();
            rocket->Setup(caster, hit, speed, rocketAliveTime, explosionRadius, fireZoneAliveTime,
                          fireZoneDoDamegePerSecond, soundRadius, 0.0f);
        }
    }
    co_await Engine::WaitForSeconds(0.5f);
    if (Engine::ParticleSystem* shown = marker.Get())
        shown->Stop();
}

void MissileSideWeaponSkill::Reflect(Engine::Registry& registry) {
    registry.Class<MissileSideWeaponSkill, SideWeaponSkill>("Torvask::MissileSideWeaponSkill")
        .Field("range", &MissileSideWeaponSkill::range)
        .Field("speed", &MissileSideWeaponSkill::speed)
        .Field("rocketAliveTime", &MissileSideWeaponSkill::rocketAliveTime)
        .Field("explosionRadius", &MissileSideWeaponSkill::explosionRadius)
        .Field("fireZoneAliveTime", &MissileSideWeaponSkill::fireZoneAliveTime)
        .Field("fireZoneDoDamegePerSecond", &MissileSideWeaponSkill::fireZoneDoDamegePerSecond)
        .Field("soundRadius", &MissileSideWeaponSkill::soundRadius)
        .Field("rocketPrefab", &MissileSideWeaponSkill::rocketPrefab)
        .Field("targetParticle", &MissileSideWeaponSkill::targetParticle);
}

}  // namespace Torvask
