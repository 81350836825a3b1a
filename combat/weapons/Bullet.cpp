/*
 * Carries a pooled shot from launch to its return. Setup has to run for each launch, since it
 * replaces the caster, timing, ricochets and hit record of the previous flight. Tick moves the
 * bullet and checks its age, OnTriggerEnter deals the hit and may redirect it, and both end the
 * flight through DoDie.
 */
#include "combat/weapons/Bullet.h"

#include <cmath>

#include "combat/characters/IDamageTaker.h"
#include "combat/characters/ISkillCaster.h"
#include "combat/weapons/Projectile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "framework/pooling/Pools.h"

namespace Torvask {

void Bullet::Setup(ISkillCaster* caster, float speed, float aliveTime, const DamageData& damageData, float soundRadius,
                   int ricochet, bool isSilent) {
    caster_ = caster;
    // Without a caster the object keeps the layer it already has.
    if (caster)
        Projectile::TakeCasterLayer(gameObject(), *caster);
    speed_ = speed;
    aliveTime_ = aliveTime;
    launchTime_ = Engine::Time::time();
    damageData_ = damageData;
    ricochet_ = ricochet;
    soundRadius_ = soundRadius;
    isSilent_ = isSilent;
}

void Bullet::Tick() {
    NoiseEmitter::Tick();
    Move();
    if (aliveTime_ <= Engine::Time::time() - launchTime_)
        DoDie();
}

void Bullet::Move() {
    Engine::Transform& at = transform();
    at.SetPosition(at.position() + at.forward() * (speed_ * Engine::Time::deltaTime()));
}

void Bullet::OnTriggerEnter(Engine::Collider& other) {
    // A contact reported after the bullet went inactive must not deal damage or start another
    // ricochet.
    if (!gameObject().activeSelf())
        return;
    if (IDamageTaker* taker = Projectile::AliveTaker(other)) {
        taker->TakeDamage(damageData_);
        ISkillCaster* caster = caster_.Get();
        if (ricochet_ > 0 && caster && caster->Alive()) {
            // The taker just hit is handed to the search so that the bullet does not turn back to
            // it; the infinite range leaves the distance open.
            IDamageTaker* hit[] = {taker};
            IDamageTaker* next = caster->GetNearestEnemy(hit, transform().position(), INFINITY, false);
            if (next && next->CanBeTargeted()) {
                --ricochet_;
                // Age counts from here again: with an aliveTime of 2, a bullet that hits after 1.5
                // seconds gets another 2.
                launchTime_ = Engine::Time::time();
                Engine::Vector3 towards = next->Position() - transform().position();
                // Flattened before normalizing, so the bullet keeps its height and still flies at
                // full speed towards a target above or below it.
                towards.y = 0;
                transform().SetForward(towards.normalized());
                return;
            }
        }
    }
    DoDie();
}

void Bullet::DoDie() {
    if (!gameObject().activeSelf())
        return;
    if (!isSilent_)
        EmitSound();
    // The effect is placed and turned along the flight direction while the bullet still has its
    // final pose, before it goes back to the pool.
    if (Engine::ParticleSystem* fx = Projectile::PlayFx(pools, impactFx, transform().position(), 1.0f))
        fx->transform().SetRotation(Engine::Quaternion::LookRotation(transform().forward()));
    Projectile::Return(pools, gameObject());
}

void Bullet::Reflect(Engine::Registry& registry) {
    registry.Class<Bullet, NoiseEmitter>("Torvask::Bullet").Field("impactFx", &Bullet::impactFx);
}

}  // namespace Torvask
