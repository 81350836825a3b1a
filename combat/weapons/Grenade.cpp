/*
 * Carries a hit to a point and sets it off there after a delay. Setup stores the figures and
 * starts the move, the end of the move starts the fuse, and the fuse calls Explosion. That deals
 * the blast, raises the camera shake and the noise, and gives the grenade back to the pool.
 */
#include "combat/weapons/Grenade.h"

#include "combat/characters/ISkillCaster.h"
#include "combat/weapons/FireZone.h"
#include "combat/weapons/Projectile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/events/Channels.h"
#include "framework/utils/BehaviourExtension.h"

namespace Torvask {

void Grenade::Setup(ISkillCaster* caster, const DamageData& damageData, const Engine::Vector3& targetPos, float flyTime,
                    float fuseTime, float explosionRadius, float fireZoneAliveTime, float fireZoneDoDamagePerSecond,
                    float soundRadius) {
    caster_ = caster;
    explosionRadius_ = explosionRadius;
    fireZoneAliveTime_ = fireZoneAliveTime;
    fireZoneDoDamagePerSecond_ = fireZoneDoDamagePerSecond;
    fireZoneBonusRadius_ = caster ? caster->RocketLauncherBlastRadius() : 0.0f;
    soundRadius_ = soundRadius;
    if (caster) {
        Projectile::TakeCasterLayer(gameObject(), *caster);
        enemyMask_ = caster->EnemyLayerMask();
    }
    // Kept as a copy, because the blast comes long after Setup returns: a flight of 2 and a fuse
    // of 2 put it about 4 seconds later.
    damageData_ = damageData;
    Engine::TransformTweens::Move(transform(), targetPos, flyTime)
        .SetEase(Engine::Ease::Linear)
        .SetTarget(this)
        .OnCompleted([this, fuseTime] {
            // fuseTime is captured by value, since the parameter is gone by the time the move
            // completes.
            Kelvane::Utils::BehaviourExtension::Delay(*this, fuseTime, false, [this] { Explosion(); });
        });
}

void Grenade::Explosion() {
    // The move carries this grenade as its target, so a call before the landing also stops the
    // flight and keeps it from starting a fuse later.
    Engine::Tweens::Kill(this);
    const Engine::Vector3 centre = transform().position();
    Projectile::Explode(pools, centre, explosionRadius_, enemyMask_, damageData_, buffer_, explosionFx, dustFx);
    if (onShakeCameraEvent)
        onShakeCameraEvent->Raise();
    EmitSound();
    // Comes last: from here on the object belongs to the pool and may be reused.
    DoDie();
}

void Grenade::DoDie() {
    Projectile::Return(pools, gameObject());
}

void Grenade::Reflect(Engine::Registry& registry) {
    registry.Class<Grenade, NoiseEmitter>("Torvask::Grenade")
        .Field("explosionFx", &Grenade::explosionFx)
        .Field("dustFx", &Grenade::dustFx)
        .Field("fireZone", &Grenade::fireZone)
        .Field("onShakeCameraEvent", &Grenade::onShakeCameraEvent);
}

}  // namespace Torvask
