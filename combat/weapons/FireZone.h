#pragma once

#include <array>

#include "combat/characters/DamageData.h"
#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class Collider;
class ParticleSystem;
class Registry;
class SphereCollider;
}  // namespace Engine

namespace Torvask {

class IDamageTaker;
class ISkillCaster;

// Fire left on the ground: every `interval` seconds it burns each alive taker inside its sphere on the caster's
// enemy layers, until its life ends. The time of the last burn is kept across pool reuse, so a zone burns on its
// first frame unless the same object burned less than an interval before.
class FireZone : public Kelvane::Core::BaseMono {
public:
    static constexpr size_t kBufferSize = 100;

    Engine::Handle<Engine::SphereCollider> sphereCollider;
    Engine::Handle<Engine::ParticleSystem> fireFx;

    void Setup(ISkillCaster* caster, const DamageData& damageData, float aliveTime, float doDamagePerSecond,
               float bonusRadius, float burnEffect);
    void Tick() override;
    void Explode();
    void DoDamage(IDamageTaker* taker);
    void DoDie();

    static void Reflect(Engine::Registry& registry);

private:
    Engine::Handle<ISkillCaster> caster_;
    int enemyMask_ = 0;
    float aliveTime_ = 0.0f;
    // Seconds between burns.
    float doDamagePerSecond_ = 0.0f;
    float burnEffect_ = 0.0f;
    DamageData damageData_;
    float launchTime_ = 0.0f;
    float lastDamageTime_ = -1e30f;
    std::array<Engine::Collider*, kBufferSize> buffer_{};
};

}  // namespace Torvask
