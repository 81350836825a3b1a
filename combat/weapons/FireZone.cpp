/*
 * Burns enemies inside a sphere at a steady rhythm until its time is up. Setup stores the hit, the
 * mask and the timings; Tick compares the game clock with the launch and last burn times and calls
 * Explode or DoDie. Explode gathers colliders into a reused buffer and hands their takers to
 * DoDamage.
 */
#include "combat/weapons/FireZone.h"

#include "combat/characters/IDamageTaker.h"
#include "combat/characters/ISkillCaster.h"
#include "combat/weapons/Projectile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"

namespace Torvask {

void FireZone::Setup(ISkillCaster* caster, const DamageData& damageData, float aliveTime, float doDamagePerSecond,
                     float bonusRadius, float burnEffect) {
    caster_ = caster;
    if (caster) {
        Projectile::TakeCasterLayer(gameObject(), *caster);
        enemyMask_ = caster->EnemyLayerMask();
    }
    aliveTime_ = aliveTime;
    doDamagePerSecond_ = doDamagePerSecond;
    burnEffect_ = burnEffect;
    launchTime_ = Engine::Time::time();
    damageData_ = damageData;
    if (Engine::ParticleSystem* fx = fireFx.Get())
        fx->Play();
    transform().SetLocalScale(Engine::Vector3::one() * (bonusRadius + 1.0f));
}

void FireZone::Tick() {
    BaseMono::Tick();
    const float now = Engine::Time::time();
    // Counts from the frame of the last burn, not from when it was due: at an interval of 1, a
    // burn at 11.02 puts the next one after 12.02.
    if (doDamagePerSecond_ < now - lastDamageTime_) {
        lastDamageTime_ = now;
        Explode();
    }
    if (aliveTime_ <= now - launchTime_)
        DoDie();
}

void FireZone::Explode() {
    const Engine::SphereCollider* sphere = sphereCollider.Get();
    if (!sphere)
        return;
    // The collider's radius is local, so the world scale enlarges it: radius 2 at scale 1.5
    // searches 3 units.
    const float radius = sphere->radius() * sphere->transform().lossyScale().x;
    const int found = Engine::Physics::OverlapSphereNonAlloc(transform().position(), radius, buffer_, enemyMask_);
    for (int i = 0; i < found; ++i)
        DoDamage(buffer_[static_cast<size_t>(i)]->gameObject().GetComponent<IDamageTaker>());
}

void FireZone::DoDamage(IDamageTaker* taker) {
    if (!taker || !taker->Alive())
        return;
    // Scaling a copy keeps damageData_ unchanged; otherwise the bonus would compound with each
    // burn. Damage 10 with a burn effect of 0.2 gives 12.
    DamageData burn = damageData_;
    burn.Damage *= 1.0f + burnEffect_;
    taker->TakeDamage(burn);
}

void FireZone::DoDie() {
    Projectile::Return(pools, gameObject());
}

void FireZone::Reflect(Engine::Registry& registry) {
    registry.Class<FireZone, Kelvane::Core::BaseMono>("Torvask::FireZone")
        .Field("sphereCollider", &FireZone::sphereCollider)
        .Field("fireFx", &FireZone::fireFx);
}

}  // namespace Torvask
