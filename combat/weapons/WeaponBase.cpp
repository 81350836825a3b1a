/*
 * Turns and animates the visible weapon. SetVisual handles mirroring and rotation for any weapon;
 * RangeWeapon adds a skeleton, a muzzle flash and a pooled shell effect, which DoAttack sets off
 * together. The length DoAttack returns lets the caller time its next shot. Parts that are not set
 * are skipped.
 */
#include "combat/weapons/WeaponBase.h"

#include "combat/weapons/Projectile.h"
#include "engine/anim/SkeletalAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "framework/pooling/Pools.h"

namespace Torvask {

void WeaponBase::SetVisual(const Engine::Vector3& dir, bool forceDir) {
    if (Engine::Transform* drawn = visual.Get()) {
        Engine::Vector3 scale = drawn->localScale();
        scale.x = dir.x < 0 ? -1.0f : 1.0f;
        drawn->SetLocalScale(scale);
    }
    const Engine::Quaternion aim = Engine::Quaternion::LookRotation(dir);
    if (forceDir) {
        transform().SetRotation(aim);
    } else {
        // The share turned grows with the frame time: at 0.02 seconds it is 0.4 of the remaining
        // angle, so the weapon eases in rather than turning at a constant speed. A frame time of
        // zero leaves the rotation as it is.
        transform().SetRotation(
            Engine::Quaternion::Slerp(transform().rotation(), aim, Engine::Time::deltaTime() * 20.0f));
    }
}

void WeaponBase::Reflect(Engine::Registry& registry) {
    registry.Class<WeaponBase, Kelvane::Core::BaseMono>("Torvask::WeaponBase").Field("visual", &WeaponBase::visual);
}

void RangeWeapon::Initialize() {
    WeaponBase::Initialize();
    // The shell is kept across calls, so initializing again while it exists does not take a second
    // one from the pool.
    if (shellFx && pools && !shell_)
        shell_ = pools->Spawn(*shellFx);
    PlayAnim(idleAnim, true, 1.0f, false);
}

void RangeWeapon::PlayAnim(std::string_view anim, bool loop, float timeScale, bool unscaledTime) {
    Engine::SkeletalAnimation* skeleton = animator.Get();
    if (!skeleton)
        return;
    skeleton->loop = loop;
    skeleton->SetAnimationName(anim);
    skeleton->timeScale = timeScale;
    skeleton->unscaledTime = unscaledTime;
}

void RangeWeapon::ChangeSkin(std::string_view skinName) {
    Engine::SkeletalAnimation* skeleton = animator.Get();
    if (!skeleton || !skeleton->skeleton())
        return;
    // Asking for the skin already worn returns here, which keeps the slots as the running
    // animation has set them.
    if (skeleton->skeleton()->skin().name() == skinName)
        return;
    if (skeleton->skeleton()->SetSkin(skinName))
        skeleton->skeleton()->SetSlotsToSetupPose();
}

float RangeWeapon::GetAnimationDuration(std::string_view anim) const {
    const Engine::SkeletalAnimation* skeleton = animator.Get();
    return skeleton ? skeleton->GetAnimationDuration(anim) : 0.0f;
}

float RangeWeapon::DoAttack(const Engine::Vector3& dir, bool loop, float timeScale) {
    // The turn is forced and comes before the muzzle flash, so the flash is played from where the
    // muzzle ends up.
    SetVisual(dir, true);
    PlayAnim(attackAnim, loop, timeScale, false);
    if (Engine::Transform* muzzle = hitPoint.Get())
        Projectile::PlayMuzzleFx(pools, muzzleFx, *muzzle, dir);
    if (Engine::ParticleSystem* shell = shell_.Get()) {
        // The shell effect is reused for each attack, so it has to be moved to the weapon's
        // current place before it plays.
        shell->transform().SetPosition(transform().position());
        shell->transform().SetLocalScale(Engine::Vector3::one());
        shell->Play();
    }
    // A faster animation lasts less long: 0.5 seconds at a time scale of 2 gives 0.25. The time
    // scale must not be zero. Without a skeleton the result is 0.
    return GetAnimationDuration(attackAnim) / timeScale;
}

void RangeWeapon::Reflect(Engine::Registry& registry) {
    registry.Class<RangeWeapon, WeaponBase>("Torvask::RangeWeapon")
        .Field("hitPoint", &RangeWeapon::hitPoint)
        .Field("animator", &RangeWeapon::animator)
        .Field("idleAnim", &RangeWeapon::idleAnim)
        .Field("attackAnim", &RangeWeapon::attackAnim)
        .Field("muzzleFx", &RangeWeapon::muzzleFx)
        .Field("shellFx", &RangeWeapon::shellFx);
}

}  // namespace Torvask
