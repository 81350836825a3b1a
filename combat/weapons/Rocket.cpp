/*
 * Carries a rocket from launch to blast. Setup has to follow each spawn, because it restarts the
 * life clock and overwrites the values a pooled rocket kept from its last flight. From then on
 * Tick moves it and checks its age, and OnTriggerEnter watches for contact. Either end runs
 * Explosion and then DoDie, in that order, as the blast still needs the rocket's position and
 * record.
 */
#include "combat/weapons/Rocket.h"

#include "combat/characters/ISkillCaster.h"
#include "combat/weapons/FireZone.h"
#include "combat/weapons/Projectile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "framework/events/Channels.h"
#include "framework/pooling/Pools.h"

namespace Torvask {

void Rocket::Setup(ISkillCaster* caster, const DamageData& damageData, float speed, float aliveTime,
                   float explosionRadius, float fireZoneAliveTime, float fireZoneDoDamagePerSecond, float soundRadius,
                   float burnEffect) {
    caster_ = caster;
    speed_ = speed;
    aliveTime_ = aliveTime;
    explosionRadius_ = explosionRadius;
    fireZoneAliveTime_ = fireZoneAliveTime;
    fireZoneDoDamagePerSecond_ = fireZoneDoDamagePerSecond;
    burnEffect_ = burnEffect;
    launchTime_ = Engine::Time::time();
    // Read once at launch and used for the fire zone only; the blast keeps the plain explosion
    // radius.
    fireZoneBonusRadius_ = caster ? caster->RocketLauncherBlastRadius() : 0.0f;
    soundRadius_ = soundRadius;
    if (caster) {
        Projectile::TakeCasterLayer(gameObject(), *caster);
        enemyMask_ = caster->EnemyLayerMask();
    }
    damageData_ = damageData;
}

void Rocket::Tick() {
    NoiseEmitter::Tick();
    Move();
    // Checked after the move, so a rocket that runs out explodes where this tick brought it.
    // Launched at 10 s with 2 s to live, it goes off on the first tick at or after 12 s.
    if (aliveTime_ <= Engine::Time::time() - launchTime_) {
        Explosion();
        DoDie();
    }
}

void Rocket::Move() {
    Engine::Transform& at = transform();
    at.SetPosition(at.position() + at.forward() * (speed_ * Engine::Time::deltaTime()));
}

void Rocket::OnTriggerEnter(Engine::Collider& /*other*/) {
    // A rocket that has gone back is inactive, so a further contact does not set off a second
    // blast.
    if (!gameObject().activeSelf())
        return;
    Explosion();
    DoDie();
}

void Rocket::Explosion() {
    EmitSound();
    if (onShakeCameraEvent)
        onShakeCameraEvent->Raise();
    const Engine::Vector3 centre = transform().position();
    Projectile::Explode(pools, centre, explosionRadius_, enemyMask_, damageData_, buffer_, explosionFx, dustFx);
    if (fireZone && pools) {
        if (FireZone* zone = pools->Spawn(*fireZone)) {
            zone->transform().SetPosition(centre);
            // The zone is one unit smaller than the blast plus the caster's bonus: radius 2 gives
            // 1 without a bonus and 2 with a bonus of 1.
            zone->Setup(caster_.Get(), damageData_, fireZoneAliveTime_, fireZoneDoDamagePerSecond_,
                        fireZoneBonusRadius_ + explosionRadius_ - 1.0f, burnEffect_);
        }
    }
}

void Rocket::DoDie() {
    Projectile::Return(pools, gameObject());
}

void Rocket::Reflect(Engine::Registry& registry) {
    registry.Class<Rocket, NoiseEmitter>("Torvask::Rocket")
        .Field("explosionFx", &Rocket::explosionFx)
        .Field("dustFx", &Rocket::dustFx)
        .Field("fireZone", &Rocket::fireZone)
        .Field("onShakeCameraEvent", &Rocket::onShakeCameraEvent);
}

}  // namespace Torvask
