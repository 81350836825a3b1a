/*
 * Keeps a drone gliding after its caster and plays the visuals of a shot, while the bullet itself
 * comes from DroneSideWeaponSkill. Setup gives Tick a caster to follow; without one the drone
 * stays where it is. velocity_ carries the glide from one tick to the next.
 */
#include "combat/weapons/Drone.h"

#include <limits>

#include "combat/characters/ISkillCaster.h"
#include "combat/weapons/Projectile.h"
#include "engine/anim/SkeletalAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "engine/render/ParticleSystem.h"

namespace Torvask {

void Drone::Setup(ISkillCaster* caster) {
    caster_ = caster;
    // A pooled drone may still hold the speed of its last use, which would make the new glide
    // start with a jerk.
    velocity_ = Engine::Vector3::zero();
}

void Drone::Tick() {
    BaseMono::Tick();
    const ISkillCaster* caster = caster_.Get();
    if (!caster)
        return;
    const Engine::Vector3 target = caster->Position() + Engine::Vector3::up() * Height + offset;
    // SmoothDamp updates velocity_ in place, and the infinite maximum speed lets the drone catch
    // up however far behind it is.
    transform().SetPosition(Engine::Vector3::SmoothDamp(transform().position(), target, velocity_, SmoothTime,
                                                        std::numeric_limits<float>::infinity(),
                                                        Engine::Time::deltaTime()));
}

float Drone::DoAttack(const Engine::Vector3& dir) {
    Engine::SkeletalAnimation* turret = turretAnimator.Get();
    if (turret) {
        if (Engine::AnimationTracks* tracks = turret->tracks()) {
            // Clearing first makes the attack start at once even if the previous one or the idle
            // loop is still playing; the idle is then queued behind it on the same track.
            tracks->ClearTracks();
            tracks->SetAnimation(0, attackAnim, false);
            tracks->AddAnimation(0, idleAnim, true);
        }
    }
    if (Engine::Transform* muzzle = hitPoint.Get())
        Projectile::PlayMuzzleFx(pools, muzzleFx, *muzzle, dir);
    // The shooting loop waits this long before its next round, so the length of the attack
    // animation sets the rate of fire.
    return turret ? turret->GetAnimationDuration(attackAnim) : 0.0f;
}

void Drone::Reflect(Engine::Registry& registry) {
    registry.Class<Drone, Kelvane::Core::BaseMono>("Torvask::Drone")
        .Field("offset", &Drone::offset)
        .Field("hitPoint", &Drone::hitPoint)
        .Field("turretAnimator", &Drone::turretAnimator)
        .Field("idleAnim", &Drone::idleAnim)
        .Field("attackAnim", &Drone::attackAnim)
        .Field("muzzleFx", &Drone::muzzleFx);
}

}  // namespace Torvask
