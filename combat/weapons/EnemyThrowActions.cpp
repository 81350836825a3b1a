/*
 * Throws a knife or a grenade at the nearest target in range. Both actions look for the target
 * first and set `Using` themselves only once there is one, so a failed search does not count as a
 * use. The knife begins and ends its use within one call, while the grenade needs a coroutine for
 * the delay between marking the spot and throwing. The marker's handle is shared by the coroutine
 * and the forced stop, and either may be the one to clear it.
 */
#include "combat/weapons/EnemyThrowActions.h"

#include "combat/characters/Enemy.h"
#include "combat/characters/IDamageTaker.h"
#include "combat/skills/SkillMono.h"
#include "combat/weapons/Bullet.h"
#include "combat/weapons/Grenade.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/reflect/Registry.h"
#include "engine/render/ParticleSystem.h"
#include "framework/pooling/Pools.h"

namespace Torvask {

// ---- Knife

void EnemyThrowKnifeAction::DoUse() {
    IDamageTaker* target = NearestThroughWalls(range);
    Enemy* enemy = GetEnemy();
    if (!target || !enemy) {
        DoStopUse();  // not in use yet: the throw stays ready
        return;
    }
    Using = true;
    // Runs from cast point to cast point and is normalized, so distance does not change the
    // knife's speed.
    const Engine::Vector3 dir = (target->CastPosition() - enemy->CastOrigin()).normalized();
    Launch(knifePrefab, enemy->CastOrigin(), dir, speed, bulletAliveTime, EnemyHit(dir));
    DoStopUse();
}

void EnemyThrowKnifeAction::Reflect(Engine::Registry& registry) {
    registry.Class<EnemyThrowKnifeAction, EnemyAction>("Torvask::EnemyThrowKnifeAction")
        .Field("range", &EnemyThrowKnifeAction::range)
        .Field("speed", &EnemyThrowKnifeAction::speed)
        .Field("bulletAliveTime", &EnemyThrowKnifeAction::bulletAliveTime)
        .Field("knifePrefab", &EnemyThrowKnifeAction::knifePrefab);
}

// ---- Grenade

void EnemyThrowGrenadeAction::DoUse() {
    IDamageTaker* target = NearestThroughWalls(range);
    SkillMono* mono = Mono();
    if (!target || !mono)
        return;
    Using = true;
    // The position is passed by value, so the grenade goes where the target stood when marked. A
    // target moving at 4 units per second is already 2 units away when the grenade leaves.
    mono->StartCoroutine(Throw(target->CastPosition()));
}

Engine::Coroutine EnemyThrowGrenadeAction::Throw(Engine::Vector3 targetPosition) {
    if (targetParticle && pools) {
        if (Engine::ParticleSystem* marker = pools->Spawn(*targetParticle)) {
            marker->transform().SetPosition(targetPosition);
            marker->Play();
            marker_ = marker;
        }
    }
    co_await Engine::WaitForSeconds(0.5f);
    // Fetched after the wait. If the enemy is gone no grenade is thrown, but the marker is still
    // stopped and the use still ends.
    Enemy* enemy = GetEnemy();
    if (enemy && grenadePrefab && pools) {
        if (Grenade* grenade = pools->Spawn(*grenadePrefab)) {
            grenade->transform().SetPosition(enemy->CastOrigin());
            grenade->Setup(enemy, EnemyHit(Engine::Vector3::zero()), targetPosition, flyTime, fuseTime, explosionRadius,
                           fireZoneAliveTime, fireZoneDoDamegePerSecond, soundRadius);
        }
    }
    // Both happen as the grenade leaves the hand; neither waits for its flight or fuse.
    StopMarker();
    DoStopUse();
}

void EnemyThrowGrenadeAction::StopMarker() {
    if (Engine::ParticleSystem* marker = marker_.Get()) {
        // An inactive marker has nothing left to stop. The handle is emptied either way, so a
        // later call cannot stop a marker that the pool has since given to someone else.
        if (marker->gameObject().activeInHierarchy())
            marker->Stop();
    }
    marker_.Reset();
}

void EnemyThrowGrenadeAction::ForceStopUse() {
    EnemyAction::ForceStopUse();
    // A stop during the half-second delay keeps `Throw` from reaching its own `StopMarker`, and
    // the marker would go on playing.
    StopMarker();
}

void EnemyThrowGrenadeAction::Reflect(Engine::Registry& registry) {
    registry.Class<EnemyThrowGrenadeAction, EnemyAction>("Torvask::EnemyThrowGrenadeAction")
        .Field("range", &EnemyThrowGrenadeAction::range)
        .Field("flyTime", &EnemyThrowGrenadeAction::flyTime)
        .Field("fuseTime", &EnemyThrowGrenadeAction::fuseTime)
        .Field("explosionRadius", &EnemyThrowGrenadeAction::explosionRadius)
        .Field("fireZoneAliveTime", &EnemyThrowGrenadeAction::fireZoneAliveTime)
        .Field("fireZoneDoDamegePerSecond", &EnemyThrowGrenadeAction::fireZoneDoDamegePerSecond)
        .Field("soundRadius", &EnemyThrowGrenadeAction::soundRadius)
        .Field("grenadePrefab", &EnemyThrowGrenadeAction::grenadePrefab)
        .Field("targetParticle", &EnemyThrowGrenadeAction::targetParticle);
}

}  // namespace Torvask
