/*
 * Picks a target and throws a grenade at it from a coroutine. DoUse passes on only the target's
 * position, so the landing point is fixed at that moment and a moving enemy can leave it. Throw
 * shows the marker, waits, then spawns the grenade and hands over all its settings.
 */
#include "combat/weapons/GrenadeSideWeaponSkill.h"

#include "combat/characters/IDamageTaker.h"
#include "combat/characters/ISkillCaster.h"
#include "combat/skills/SkillMono.h"
#include "combat/weapons/Grenade.h"
#include "combat/weapons/Projectile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "engine/render/ParticleSystem.h"
#include "framework/pooling/Pools.h"

namespace Torvask {

void GrenadeSideWeaponSkill::DoUse() {
    IDamageTaker* target = BeginAimedUse(range);
    SkillMono* mono = Mono();
    if (target && mono)
        mono->StartCoroutine(Throw(target->CastPosition()));
}

// The landing point is taken by value, because a reference parameter could dangle once the
// coroutine has suspended.
Engine::Coroutine GrenadeSideWeaponSkill::Throw(Engine::Vector3 landing) {
    Engine::Handle<Engine::ParticleSystem> marker = Projectile::PlayFx(pools, targetParticle, landing, 1.0f);
    co_await Engine::WaitForSeconds(0.5f);
    // Fetched after the wait, since the caster may have gone in that half second.
    ISkillCaster* caster = Caster();
    if (caster && grenadePrefab && pools) {
        if (Grenade* grenade = pools->Spawn(*grenadePrefab)) {
            // The position has to be set before Setup, which starts the flight from where the
            // grenade stands.
            grenade->transform().SetPosition(caster->Position() + Engine::Vector3::up() * 10.0f);
            grenade->Setup(caster, CasterHit(), landing, flyTime, fuseTime, explosionRadius, fireZoneAliveTime,
                           fireZoneDoDamegePerSecond, soundRadius);
        }
    }
    // Also reached when no grenade was spawned, so the marker doesn't stay on. It stops as the
    // flight begins, not at the landing.
    if (Engine::ParticleSystem* shown = marker.Get())
        shown->Stop();
}

void GrenadeSideWeaponSkill::Reflect(Engine::Registry& registry) {
    registry.Class<GrenadeSideWeaponSkill, SideWeaponSkill>("Torvask::GrenadeSideWeaponSkill")
        .Field("range", &GrenadeSideWeaponSkill::range)
        .Field("flyTime", &GrenadeSideWeaponSkill::flyTime)
        .Field("fuseTime", &GrenadeSideWeaponSkill::fuseTime)
        .Field("explosionRadius", &GrenadeSideWeaponSkill::explosionRadius)
        .Field("fireZoneAliveTime", &GrenadeSideWeaponSkill::fireZoneAliveTime)
        .Field("fireZoneDoDamegePerSecond", &GrenadeSideWeaponSkill::fireZoneDoDamegePerSecond)
        .Field("soundRadius", &GrenadeSideWeaponSkill::soundRadius)
        .Field("grenadePrefab", &GrenadeSideWeaponSkill::grenadePrefab)
        .Field("targetParticle", &GrenadeSideWeaponSkill::targetParticle);
}

}  // namespace Torvask
