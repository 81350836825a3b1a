#pragma once

#include "combat/weapons/SideWeaponSkill.h"
#include "engine/core/Coroutine.h"

namespace Engine {
class ParticleSystem;
}

namespace Torvask {

class Grenade;
class IDamageTaker;

// Throws a grenade at the caster's nearest enemy within `range` (through walls): a marker shows the landing point,
// half a second later the grenade leaves from 10 units above the caster. Without an enemy in range nothing happens
// and the charge is kept.
class GrenadeSideWeaponSkill : public SideWeaponSkill {
public:
    float range = 30.0f;
    float flyTime = 2.0f;
    float fuseTime = 2.0f;
    float explosionRadius = 2.0f;
    float fireZoneAliveTime = 5.0f;
    float fireZoneDoDamegePerSecond = 1.0f;
    float soundRadius = 10.0f;
    Grenade* grenadePrefab = nullptr;
    // The landing marker.
    Engine::ParticleSystem* targetParticle = nullptr;

    void DoUse() override;

    static void Reflect(Engine::Registry& registry);

private:
    Engine::Coroutine Throw(Engine::Vector3 landing);
};

}  // namespace Torvask
