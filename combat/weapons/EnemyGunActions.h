#pragma once

#include "combat/weapons/EnemyAction.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"

namespace Engine {
class Registry;
}

namespace Torvask {

class Bullet;
class FlameBullet;
class FlameThrowerGunAudio;
class RangeWeapon;

// The rifle: a burst of `burstCount` bullets along one direction fixed when it starts, one per attack animation,
// then half a second before the cooldown starts again.
class EnemyAKWeaponAction : public EnemyWeaponAction {
public:
    float bulletAliveTime = 2.0f;
    int burstCount = 6;
    Bullet* bulletPrefab = nullptr;

    void DoUse() override;

    static void Reflect(Engine::Registry& registry);

private:
    Engine::Coroutine Burst(Engine::Vector3 dir);
};

// One bullet per use.
class EnemyPistolWeaponAction : public EnemyWeaponAction {
public:
    float bulletAliveTime = 2.0f;
    Bullet* bulletPrefab = nullptr;

    void DoUse() override;

    static void Reflect(Engine::Registry& registry);

private:
    Engine::Coroutine Shot(Engine::Vector3 dir);
};

// A stream of flame that follows the target for at most `duration` seconds; it ends early when the target leaves
// its reach or crosses to the enemy's other side. Every stop, forced or not, puts the flame and its sound away.
class EnemyFlameThrowerWeaponAction : public EnemyWeaponAction {
public:
    float duration = 3.0f;
    FlameBullet* flameBulletPrefab = nullptr;
    FlameThrowerGunAudio* flameThrowerGunAudio = nullptr;

    void DoUse() override;
    void StopUse() override;

    FlameBullet* Flame() const { return flame_.Get(); }

    static void Reflect(Engine::Registry& registry);

private:
    Engine::Coroutine Stream(Engine::Vector3 dir);

    Engine::Handle<FlameBullet> flame_;
    Engine::Handle<FlameThrowerGunAudio> sound_;
};

}  // namespace Torvask
