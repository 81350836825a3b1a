#pragma once

#include <span>

#include "combat/characters/DamageData.h"
#include "engine/math/Vector3.h"

namespace Engine {
class Collider;
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace Engine
namespace Kelvane::Pooling {
class Pools;
}

namespace Torvask {

class IDamageTaker;
class ISkillCaster;

// What the projectiles share: they take their caster's damage layer, and hurt what they find.
namespace Projectile {

// Puts the object on the caster's damage layer (left as it is for a caster without one).
void TakeCasterLayer(Engine::GameObject& object, const ISkillCaster& caster);
// The taker on the collider's object, when there is one and it is alive.
IDamageTaker* AliveTaker(const Engine::Collider& collider);
// Every alive taker within the radius on the mask gets a copy of the hit, aimed from the centre at its position
// (zero at the centre itself). `buffer` holds the overlap.
void Blast(const Engine::Vector3& centre, float radius, int mask, DamageData hit, std::span<Engine::Collider*> buffer);
// Back to the pool (once: an object already returned is left alone); deactivated when it was not pooled.
void Return(Kelvane::Pooling::Pools* pools, Engine::GameObject& object);
// The part of an explosion every explosive shares: the blast, then the explosion effect there and the dust below
// it, both scaled by the radius.
void Explode(Kelvane::Pooling::Pools* pools, const Engine::Vector3& centre, float radius, int mask,
             const DamageData& hit, std::span<Engine::Collider*> buffer, Engine::ParticleSystem* explosionFx,
             Engine::ParticleSystem* dustFx);
// A pooled effect at the position, scaled and played; nothing without the template or the pool.
Engine::ParticleSystem* PlayFx(Kelvane::Pooling::Pools* pools, Engine::ParticleSystem* prefab,
                               const Engine::Vector3& position, float scale);
// A pooled muzzle flash under the muzzle, at it, looking along dir, played; nothing without the template or the pool.
void PlayMuzzleFx(Kelvane::Pooling::Pools* pools, Engine::ParticleSystem* prefab, Engine::Transform& muzzle,
                  const Engine::Vector3& dir);

}  // namespace Projectile
}  // namespace Torvask
