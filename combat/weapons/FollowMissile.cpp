/*
 * Flies an object along a tweened path and deals area damage where it ends. Setup copies the
 * caster's figures, places a marker and starts the tween, whose updates call OnUpdate and whose
 * completion calls DoDie. OnUpdate turns the missile along its travel and can also end it by time.
 * Both ways out meet in DoDie, where dead_ lets the blast and the returns to the pool happen once
 * per launch.
 */
#include "combat/weapons/FollowMissile.h"

#include "combat/characters/IDamageTaker.h"
#include "combat/characters/ISkillCaster.h"
#include "combat/weapons/Projectile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Registry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "framework/debug/Quodrik.h"
#include "framework/pooling/Pools.h"

namespace Torvask {

void FollowMissile::Setup(ISkillCaster* caster, float damageMult, float missileSpeed, float explodeRadius,
                          float missileAliveTime, const Engine::Vector3& targetPos) {
    // Written as a negation so that NaN is refused too; `missileSpeed <= 0` would let it through
    // to the division below.
    if (!(missileSpeed > 0)) {
        Kelvane::DebugUtils::Quodrik::LogError(gameObject().name(), "cannot fly at speed", missileSpeed);
        return;
    }
    speed_ = missileSpeed;
    explodeRadius_ = explodeRadius;
    aliveTime_ = missileAliveTime;
    launchTime_ = Engine::Time::time();
    enemyMask_ = caster ? caster->EnemyLayerMask() : 0;
    // Starts from a blank hit so nothing stays from an earlier launch. The figures are fixed here,
    // and later changes to the caster don't reach a missile in flight.
    damageData_ = DamageData();
    if (caster) {
        damageData_.SkillCaster = caster;
        damageData_.Damage = caster->Damage() * damageMult;
        damageData_.CriticalDamage = caster->CriticalDamage();
        damageData_.CriticalRate = caster->CriticalRate();
    }
    if (targetIndicator && pools) {
        if (Engine::GameObject* mark = pools->Spawn(*targetIndicator)) {
            mark->transform().SetPosition(targetPos);
            mark->transform().SetRotation(Engine::Quaternion::identity());
            mark->transform().SetLocalScale(Engine::Vector3::one() * explodeRadius);
            indicator_ = mark;
        }
    }
    // A reused missile still has this set from its last explosion, and DoDie would return at once.
    dead_ = false;
    Engine::Transform& self = transform();
    previousPosition_ = self.position();
    // The path leads through a point 3 units ahead, then to the target. The flight time comes from
    // the speed alone: speed 20 gives 0.5 seconds, speed 5 gives 2.
    Engine::TransformTweens::Path(self, {self.position() + self.forward() * 3.0f, targetPos}, 10.0f / speed_, 10)
        .SetEase(Engine::Ease::InQuad)
        .OnUpdated([this] { OnUpdate(); })
        .OnCompleted([this] { DoDie(); });
}

void FollowMissile::OnUpdate() {
    const Engine::Vector3 now = transform().position();
    // A frame with next to no movement gives no direction to look along, so the last rotation
    // stays. The limit is on the squared length: 0.00001 units.
    if ((now - previousPosition_).sqrMagnitude() >= 0.0000000001f)
        transform().SetRotation(Engine::Quaternion::LookRotation(now - previousPosition_));
    previousPosition_ = now;
    if (aliveTime_ <= Engine::Time::time() - launchTime_)
        DoDie();
}

void FollowMissile::DoDie() {
    if (dead_)
        return;
    dead_ = true;
    const Engine::Vector3 centre = transform().position();
    const int found = Engine::Physics::OverlapSphereNonAlloc(centre, explodeRadius_, buffer_, enemyMask_);
    for (int i = 0; i < found; ++i) {
        if (IDamageTaker* taker = Projectile::AliveTaker(*buffer_[static_cast<size_t>(i)]))
            taker->TakeDamage(damageData_);
    }
    Projectile::PlayFx(pools, fx, centre, 1.0f);
    // The callbacks capture `this`, so the tween has to end before the object goes back to the
    // pool.
    Engine::Tweens::Kill(&transform());
    if (Engine::GameObject* mark = indicator_.Get())
        Projectile::Return(pools, *mark);
    indicator_.Reset();
    Projectile::Return(pools, gameObject());
}

void FollowMissile::Reflect(Engine::Registry& registry) {
    registry.Class<FollowMissile, Kelvane::Core::BaseMono>("Torvask::FollowMissile")
        .Field("fx", &FollowMissile::fx)
        .Field("targetIndicator", &FollowMissile::targetIndicator);
}

}  // namespace Torvask
