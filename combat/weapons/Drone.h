#pragma once

#include <string>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class ParticleSystem;
class Registry;
class SkeletalAnimation;
class Transform;
}  // namespace Engine

namespace Torvask {

class ISkillCaster;

// The turret of the drone side weapon: it hovers 5 units above its caster plus `offset`, following it with a
// critically damped glide, and plays its attack with a muzzle flash when it fires.
class Drone : public Kelvane::Core::BaseMono {
public:
    static constexpr float SmoothTime = 0.3f;
    static constexpr float Height = 5.0f;

    Engine::Vector3 offset;
    Engine::Handle<Engine::Transform> hitPoint;
    Engine::Handle<Engine::SkeletalAnimation> turretAnimator;
    std::string idleAnim;
    std::string attackAnim;
    Engine::ParticleSystem* muzzleFx = nullptr;

    void Setup(ISkillCaster* caster);
    ISkillCaster* Caster() const { return caster_.Get(); }
    Engine::Transform* HitPoint() const { return hitPoint.Get(); }
    void Tick() override;
    // Plays the attack once, then the idle loop, with the muzzle flash along dir; returns how long the attack lasts
    // (0 without the animation or the skeleton).
    float DoAttack(const Engine::Vector3& dir);

    static void Reflect(Engine::Registry& registry);

private:
    Engine::Handle<ISkillCaster> caster_;
    Engine::Vector3 velocity_;
};

}  // namespace Torvask
