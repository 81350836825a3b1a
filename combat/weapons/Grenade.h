#pragma once

#include <array>

#include "combat/characters/DamageData.h"
#include "combat/weapons/NoiseEmitter.h"
#include "engine/core/Handle.h"

namespace Engine {
class Collider;
class ParticleSystem;
}  // namespace Engine
namespace Kelvane::Events {
class Event;
}

namespace Torvask {

class FireZone;
class ISkillCaster;

// Flies to a point in a set time, waits for its fuse there (game time) and explodes like a rocket, without leaving
// fire.
class Grenade : public NoiseEmitter {
public:
    Engine::ParticleSystem* explosionFx = nullptr;
    Engine::ParticleSystem* dustFx = nullptr;
    FireZone* fireZone = nullptr;
    Kelvane::Events::Event* onShakeCameraEvent = nullptr;

    void Setup(ISkillCaster* caster, const DamageData& damageData, const Engine::Vector3& targetPos, float flyTime,
               float fuseTime, float explosionRadius, float fireZoneAliveTime, float fireZoneDoDamagePerSecond,
               float soundRadius);
    void Explosion();
    void DoDie();

    static void Reflect(Engine::Registry& registry);

private:
    Engine::Handle<ISkillCaster> caster_;
    DamageData damageData_;
    float explosionRadius_ = 0.0f;
    float fireZoneAliveTime_ = 0.0f;
    float fireZoneDoDamagePerSecond_ = 0.0f;
    float fireZoneBonusRadius_ = 0.0f;
    int enemyMask_ = 0;
    std::array<Engine::Collider*, 100> buffer_{};
};

}  // namespace Torvask
