#pragma once

#include "combat/weapons/SideWeaponSkill.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Handle.h"

namespace Engine {
class ParticleSystem;
}

namespace Torvask {

class IDamageTaker;
class Rocket;

// Drops a missile on the caster's nearest enemy within `range` (through walls): a marker shows where, half a second
// later a rocket leaves from 10 units up and at least 10 units on the near side of the marker, aimed at where the
// enemy stands then. Without an enemy in range nothing happens and the charge is kept.
class MissileSideWeaponSkill : public SideWeaponSkill {
public:
    float range = 30.0f;
    float speed = 20.0f;
    float rocketAliveTime = 2.0f;
    float explosionRadius = 2.0f;
    float fireZoneAliveTime = 5.0f;
    float fireZoneDoDamegePerSecond = 1.0f;
    float soundRadius = 10.0f;
    Rocket* rocketPrefab = nullptr;
    // The marker over the target.
    Engine::ParticleSystem* targetParticle = nullptr;

    void DoUse() override;

    // Where the missile starts for a caster at `caster` and a marker at `marker`: 10 units above the caster, and
    // on the near side of the marker by at least 10 units.
    static Engine::Vector3 StartPoint(const Engine::Vector3& caster, const Engine::Vector3& marker);

    static void Reflect(Engine::Registry& registry);

private:
    Engine::Coroutine Launch(Engine::Handle<IDamageTaker> target);
};

}  // namespace Torvask
