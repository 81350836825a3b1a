#pragma once

#include "combat/weapons/EnemyAction.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"

namespace Engine {
class ParticleSystem;
class Registry;
}  // namespace Engine

namespace Torvask {

class Bullet;
class Grenade;

// The throws aim from the enemy's body at the nearest target within `range`, walls or not. Without a target nothing
// happens and the throw stays ready.

// One knife at once.
class EnemyThrowKnifeAction : public EnemyAction {
public:
    float range = 20.0f;
    float speed = 15.0f;
    float bulletAliveTime = 2.0f;
    Bullet* knifePrefab = nullptr;

    void DoUse() override;

    static void Reflect(Engine::Registry& registry);
};

// Marks where the target stands, and half a second later lobs a grenade there.
class EnemyThrowGrenadeAction : public EnemyAction {
public:
    float range = 30.0f;
    float flyTime = 2.0f;
    float fuseTime = 2.0f;
    float explosionRadius = 2.0f;
    float fireZoneAliveTime = 5.0f;
    float fireZoneDoDamegePerSecond = 1.0f;
    float soundRadius = 10.0f;
    Grenade* grenadePrefab = nullptr;
    Engine::ParticleSystem* targetParticle = nullptr;

    void DoUse() override;
    void ForceStopUse() override;

    Engine::ParticleSystem* Marker() const { return marker_.Get(); }

    static void Reflect(Engine::Registry& registry);

private:
    Engine::Coroutine Throw(Engine::Vector3 targetPosition);
    void StopMarker();

    Engine::Handle<Engine::ParticleSystem> marker_;
};

}  // namespace Torvask
