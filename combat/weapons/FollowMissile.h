#pragma once

#include <array>

#include "combat/characters/DamageData.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class Collider;
class GameObject;
class ParticleSystem;
class Registry;
}  // namespace Engine

namespace Torvask {

class ISkillCaster;

// A missile that curves up and over onto a marked point and explodes there, or where it is once its time runs out:
// every alive taker within the radius on the caster's enemy layers gets a copy of the hit, once.
class FollowMissile : public Kelvane::Core::BaseMono {
public:
    Engine::ParticleSystem* fx = nullptr;
    Engine::GameObject* targetIndicator = nullptr;

    // A speed of 0 or less is refused (logged): the flight would never end.
    void Setup(ISkillCaster* caster, float damageMult, float missileSpeed, float explodeRadius, float missileAliveTime,
               const Engine::Vector3& targetPos);
    void OnUpdate();
    void DoDie();

    bool dead() const { return dead_; }

    static void Reflect(Engine::Registry& registry);

private:
    float speed_ = 0.0f;
    float explodeRadius_ = 0.0f;
    float aliveTime_ = 0.0f;
    float launchTime_ = 0.0f;
    DamageData damageData_;
    int enemyMask_ = 0;
    Engine::Vector3 previousPosition_;
    bool dead_ = false;
    Engine::Handle<Engine::GameObject> indicator_;
    std::array<Engine::Collider*, 64> buffer_{};
};

}  // namespace Torvask
