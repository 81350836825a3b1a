#pragma once

#include "combat/weapons/SideWeaponSkill.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"

namespace Torvask {

class Bullet;
class Drone;

// A drone that hovers over the caster for the use and shoots the caster's nearest enemy within `range` (through
// walls), one bullet per attack animation.
class DroneSideWeaponSkill : public SideWeaponSkill {
public:
    float range = 30.0f;
    // Bullet speed.
    float speed = 10.0f;
    float bulletAliveTime = 2.0f;
    // Authored, read by nothing: the shots are an attack animation apart.
    float spawnInterval = 0.2f;
    Drone* dronePrefab = nullptr;
    Bullet* bulletPrefab = nullptr;

    void DoUse() override;
    // The drone goes back to the pool and the shooting stops.
    void StopUse() override;

    Drone* SpawnedDrone() const { return drone_.Get(); }

    static void Reflect(Engine::Registry& registry);

private:
    Engine::Coroutine Shoot();

    Engine::Handle<Drone> drone_;
};

}  // namespace Torvask
