/*
 * Drives three enemy attacks that fire a held gun. `DoUse` runs the base step, checks that the gun
 * is ready, aims once and starts a coroutine on the action's `SkillMono`; the coroutine fires,
 * returns the gun to its idle animation and ends the use with `DoStopUse`. The two bullet attacks
 * keep their first aim, while the flame aims again every frame. Waits can outlive the gun, so the
 * coroutines call `Gun()` again after a wait instead of keeping the old pointer.
 */
#include "combat/weapons/EnemyGunActions.h"

#include "combat/characters/Enemy.h"
#include "combat/skills/SkillMono.h"
#include "combat/weapons/Bullet.h"
#include "combat/weapons/FlameBullet.h"
#include "combat/weapons/Projectile.h"
#include "combat/weapons/WeaponBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/Registry.h"
#include "framework/pooling/Pools.h"

namespace Torvask {

namespace {
// Accepts null, so a coroutine can pass `Gun()` straight in after a wait during which the gun may
// have gone.
void PlayIdle(RangeWeapon* gun) {
    if (gun)
        gun->PlayAnim(gun->IdleAnim(), true, 1.0f, false);
}
}  // namespace

// ---- Rifle

void EnemyAKWeaponAction::DoUse() {
    EnemyWeaponAction::DoUse();
    if (ReadyGun())
        Mono()->StartCoroutine(Burst(AimAtTarget()));
}

Engine::Coroutine EnemyAKWeaponAction::Burst(Engine::Vector3 dir) {
    if (RangeWeapon* gun = Gun())
        gun->SetVisual(dir, false);
    // Built once, before the loop, so the bullets of a burst share one direction and one damage
    // record even if the target moves.
    const DamageData hit = EnemyHit(dir);
    // The play-audio event drops the same clip again within 0.1 s: this and the first shot make one sound.
    PlayActionAudio();
    for (int shot = 0; shot < burstCount; ++shot) {
        // A gun lost between shots ends the burst early, but the code after the loop still runs,
        // so the use is ended in that case too.
        RangeWeapon* gun = Gun();
        if (!gun)
            break;
        PlayActionAudio();
        // The attack gives the seconds until the next shot. With 6 shots and a wait of 0.2 s, the
        // last bullet leaves at 1.0 s and the use ends at 6 * 0.2 + 0.5 = 1.7 s.
        const float wait = gun->DoAttack(dir, false, 1.0f);
        Launch(bulletPrefab, Muzzle(*gun), dir, speed, bulletAliveTime, hit);
        co_await Engine::WaitForSeconds(wait);
    }
    PlayIdle(Gun());
    co_await Engine::WaitForSeconds(0.5f);
    DoStopUse();
}

void EnemyAKWeaponAction::Reflect(Engine::Registry& registry) {
    registry.Class<EnemyAKWeaponAction, EnemyWeaponAction>("Torvask::EnemyAKWeaponAction")
        .Field("bulletAliveTime", &EnemyAKWeaponAction::bulletAliveTime)
        .Field("burstCount", &EnemyAKWeaponAction::burstCount)
        .Field("bulletPrefab", &EnemyAKWeaponAction::bulletPrefab);
}

// ---- Pistol

void EnemyPistolWeaponAction::DoUse() {
    EnemyWeaponAction::DoUse();
    if (ReadyGun())
        Mono()->StartCoroutine(Shot(AimAtTarget()));
}

Engine::Coroutine EnemyPistolWeaponAction::Shot(Engine::Vector3 dir) {
    RangeWeapon* gun = Gun();
    // Without a gun no shot is fired and there is no wait, but the use is still ended below.
    if (gun) {
        const DamageData hit = EnemyHit(dir);
        PlayActionAudio();
        const float wait = gun->DoAttack(dir, false, 1.0f);
        Launch(bulletPrefab, Muzzle(*gun), dir, speed, bulletAliveTime, hit);
        co_await Engine::WaitForSeconds(wait);
    }
    PlayIdle(Gun());
    DoStopUse();
}

void EnemyPistolWeaponAction::Reflect(Engine::Registry& registry) {
    registry.Class<EnemyPistolWeaponAction, EnemyWeaponAction>("Torvask::EnemyPistolWeaponAction")
        .Field("bulletAliveTime", &EnemyPistolWeaponAction::bulletAliveTime)
        .Field("bulletPrefab", &EnemyPistolWeaponAction::bulletPrefab);
}

// ---- Flame thrower

void EnemyFlameThrowerWeaponAction::DoUse() {
    EnemyWeaponAction::DoUse();
    if (ReadyGun())
        Mono()->StartCoroutine(Stream(AimAtTarget()));
}

Engine::Coroutine EnemyFlameThrowerWeaponAction::Stream(Engine::Vector3 dir) {
    if (RangeWeapon* gun = Gun()) {
        // The seconds this returns are not used: `duration` and the target decide how long the
        // stream lasts.
        gun->DoAttack(dir, true, 1.0f);
        if (flameBulletPrefab && pools) {
            if (FlameBullet* flame = pools->Spawn(*flameBulletPrefab, &gun->transform())) {
                flame->transform().SetPosition(Muzzle(*gun));
                flame->transform().SetRotation(Engine::Quaternion::LookRotation(dir));
                flame->Setup(GetEnemy());
                // Kept in a handle because `StopUse`, not this coroutine, puts the flame away;
                // that also covers a stop that cuts the stream short.
                flame_ = flame;
            }
        }
        if (flameThrowerGunAudio && pools) {
            if (FlameThrowerGunAudio* sound = pools->Spawn(*flameThrowerGunAudio)) {
                sound->transform().SetPosition(gun->transform().position());
                sound_ = sound;
            }
        }
    }
    float remaining = duration;
    // The side is fixed at the start, and an x of exactly 0 counts as left. If the stream starts
    // at x = 0.6 and a later aim gives -0.1, the gun still turns for that frame and the next check
    // ends the loop.
    const bool side = dir.x > 0;
    while ((dir.x > 0) == side && remaining > 0 && Target()) {
        remaining -= Engine::Time::deltaTime();
        dir = AimAtTarget();
        if (RangeWeapon* gun = Gun())
            gun->SetVisual(dir, false);
        co_await Engine::NextFrame();
    }
    PlayIdle(Gun());
    DoStopUse();
}

void EnemyFlameThrowerWeaponAction::StopUse() {
    if (FlameBullet* flame = flame_.Get())
        Projectile::Return(pools, flame->gameObject());
    if (FlameThrowerGunAudio* sound = sound_.Get())
        Projectile::Return(pools, sound->gameObject());
    // Emptied so that a second stop finds nothing to return and cannot take a pooled flame or
    // sound away from its next user.
    flame_.Reset();
    sound_.Reset();
    EnemyWeaponAction::StopUse();
}

void EnemyFlameThrowerWeaponAction::Reflect(Engine::Registry& registry) {
    registry.Class<EnemyFlameThrowerWeaponAction, EnemyWeaponAction>("Torvask::EnemyFlameThrowerWeaponAction")
        .Field("duration", &EnemyFlameThrowerWeaponAction::duration)
        .Field("flameBulletPrefab", &EnemyFlameThrowerWeaponAction::flameBulletPrefab)
        .Field("flameThrowerGunAudio", &EnemyFlameThrowerWeaponAction::flameThrowerGunAudio);
}

}  // namespace Torvask
