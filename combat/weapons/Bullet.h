#pragma once

#include "combat/characters/DamageData.h"
#include "combat/weapons/NoiseEmitter.h"
#include "engine/core/Handle.h"

namespace Engine {
class Collider;
class ParticleSystem;
}  // namespace Engine

namespace Torvask {

class ISkillCaster;

// Flies straight along its forward direction and hits the first thing it touches: an alive taker gets a copy of the
// hit, and while ricochets are left the bullet turns (in the horizontal plane) to the caster's nearest other enemy
// and lives its full time again. Otherwise, and at the end of its life, it dies: noise unless silent, the impact
// effect, back to the pool.
class Bullet : public NoiseEmitter {
public:
    Engine::ParticleSystem* impactFx = nullptr;

    void Setup(ISkillCaster* caster, float speed, float aliveTime, const DamageData& damageData, float soundRadius,
               int ricochet, bool isSilent);
    void Tick() override;
    virtual void Move();
    void OnTriggerEnter(Engine::Collider& other) override;
    void DoDie();

    int ricochetsLeft() const { return ricochet_; }
    const DamageData& damageData() const { return damageData_; }

    static void Reflect(Engine::Registry& registry);

private:
    Engine::Handle<ISkillCaster> caster_;
    float launchTime_ = 0.0f;
    float speed_ = 0.0f;
    float aliveTime_ = 0.0f;
    int ricochet_ = 0;
    bool isSilent_ = false;
    DamageData damageData_;
};

}  // namespace Torvask
