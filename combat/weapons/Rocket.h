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

// Flies straight and explodes on any contact or at the end of its life: noise, a camera shake, a copy of the hit for
// every alive taker within the explosion radius on the caster's enemy layers, the effects, and a fire zone.
class Rocket : public NoiseEmitter {
public:
    Engine::ParticleSystem* explosionFx = nullptr;
    Engine::ParticleSystem* dustFx = nullptr;
    FireZone* fireZone = nullptr;
    Kelvane::Events::Event* onShakeCameraEvent = nullptr;

    void Setup(ISkillCaster* caster, const DamageData& damageData, float speed, float aliveTime, float explosionRadius,
               float fireZoneAliveTime, float fireZoneDoDamagePerSecond, float soundRadius, float burnEffect);
    void Tick() override;
    virtual void Move();
    void OnTriggerEnter(Engine::Collider& other) override;
    void Explosion();
    void DoDie();

    static void Reflect(Engine::Registry& registry);

private:
    Engine::Handle<ISkillCaster> caster_;
    DamageData damageData_;
    float speed_ = 0.0f;
    float aliveTime_ = 0.0f;
    float launchTime_ = 0.0f;
    float explosionRadius_ = 0.0f;
    float fireZoneAliveTime_ = 0.0f;
    float fireZoneDoDamagePerSecond_ = 0.0f;
    float fireZoneBonusRadius_ = 0.0f;
    float burnEffect_ = 0.0f;
    int enemyMask_ = 0;
    std::array<Engine::Collider*, 100> buffer_{};
};

}  // namespace Torvask
