/*
 * Holds the stateless steps that weapons share for layers, damage, effects and pooling. Explode
 * chains Blast with two PlayFx calls, and Blast filters what it finds through AliveTaker. The
 * caller supplies the pools and the overlap buffer. A null pool is accepted: effects are then
 * skipped and Return only deactivates the object.
 */
#include "combat/weapons/Projectile.h"

#include "combat/characters/IDamageTaker.h"
#include "combat/characters/ISkillCaster.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "framework/pooling/Pools.h"

namespace Torvask::Projectile {

void TakeCasterLayer(Engine::GameObject& object, const ISkillCaster& caster) {
    const int layer = caster.DamageLayer();
    // Only 0 to 31 is accepted; a layer of -1 or 32 changes nothing.
    if (layer >= 0 && layer < 32)
        object.SetLayer(layer);
}

IDamageTaker* AliveTaker(const Engine::Collider& collider) {
    IDamageTaker* taker = collider.gameObject().GetComponent<IDamageTaker>();
    return taker && taker->Alive() ? taker : nullptr;
}

void Blast(const Engine::Vector3& centre, float radius, int mask, DamageData hit, std::span<Engine::Collider*> buffer) {
    // The buffer's length caps the result, so it limits how many colliders one blast can reach.
    const int found = Engine::Physics::OverlapSphereNonAlloc(centre, radius, buffer, mask);
    for (int i = 0; i < found; ++i) {
        IDamageTaker* taker = AliveTaker(*buffer[static_cast<size_t>(i)]);
        if (!taker)
            continue;
        // The hit came in by value, so it can be re-aimed per taker without touching the caller's
        // record. A taker at (3, 0, 4) from a centre at the origin gets (0.6, 0, 0.8).
        hit.DamageDir = (taker->Position() - centre).normalized();
        taker->TakeDamage(hit);
    }
}

void Explode(Kelvane::Pooling::Pools* pools, const Engine::Vector3& centre, float radius, int mask,
             const DamageData& hit, std::span<Engine::Collider*> buffer, Engine::ParticleSystem* explosionFx,
             Engine::ParticleSystem* dustFx) {
    Blast(centre, radius, mask, hit, buffer);
    PlayFx(pools, explosionFx, centre, radius);
    // Dust sits at height 0 whatever the blast's height: a blast at (2, 5, 3) puts it at (2, 0,
    // 3).
    PlayFx(pools, dustFx, {centre.x, 0.0f, centre.z}, radius);
}

void Return(Kelvane::Pooling::Pools* pools, Engine::GameObject& object) {
    if (!object.activeSelf())
        return;
    if (pools) {
        pools->Despawn(object);
    } else {
        object.SetActive(false);
    }
}

Engine::ParticleSystem* PlayFx(Kelvane::Pooling::Pools* pools, Engine::ParticleSystem* prefab,
                               const Engine::Vector3& position, float scale) {
    if (!pools || !prefab)
        return nullptr;
    Engine::ParticleSystem* fx = pools->Spawn(*prefab);
    if (!fx)
        return nullptr;
    fx->transform().SetPosition(position);
    // Set on each play, since a pooled effect may still carry the scale of its last use; a radius
    // of 2 gives (2, 2, 2).
    fx->transform().SetLocalScale(Engine::Vector3::one() * scale);
    fx->Play();
    return fx;
}

void PlayMuzzleFx(Kelvane::Pooling::Pools* pools, Engine::ParticleSystem* prefab, Engine::Transform& muzzle,
                  const Engine::Vector3& dir) {
    if (!pools || !prefab)
        return;
    // Spawned under the muzzle so that the flash moves along with the gun.
    Engine::ParticleSystem* flash = pools->Spawn(*prefab, &muzzle);
    if (!flash)
        return;
    flash->transform().SetPosition(muzzle.position());
    flash->transform().SetLocalScale(Engine::Vector3::one());
    flash->transform().SetRotation(Engine::Quaternion::LookRotation(dir));
    flash->Play();
}

}  // namespace Torvask::Projectile
