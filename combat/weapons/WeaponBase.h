#pragma once

#include <string>
#include <string_view>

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

// The visible weapon a main weapon keeps at its slot: it faces left or right and turns towards where it aims.
class WeaponBase : public Kelvane::Core::BaseMono {
public:
    // The drawn part, flipped to face left or right.
    Engine::Handle<Engine::Transform> visual;

    // Flips the drawing by dir.x and turns a twentieth of the way per frame (scaled time) towards looking along dir;
    // at once with forceDir.
    virtual void SetVisual(const Engine::Vector3& dir, bool forceDir);

    static void Reflect(Engine::Registry& registry);
};

// A weapon that fires from its hit point, with a skeleton for its idle and attack animations, a muzzle flash and
// a shell.
class RangeWeapon : public WeaponBase {
public:
    Engine::Handle<Engine::Transform> hitPoint;
    Engine::Handle<Engine::SkeletalAnimation> animator;
    std::string idleAnim;
    std::string attackAnim;
    Engine::ParticleSystem* muzzleFx = nullptr;
    Engine::ParticleSystem* shellFx = nullptr;

    Engine::Transform* HitPoint() const { return hitPoint.Get(); }
    const std::string& IdleAnim() const { return idleAnim; }
    const std::string& AttackAnim() const { return attackAnim; }

    // Takes one shell effect from the pool and plays the idle animation.
    void Initialize() override;
    void PlayAnim(std::string_view anim, bool loop, float timeScale, bool unscaledTime);
    // The skin of that name with the slots back in their set-up pose; nothing for a skin the skeleton lacks.
    void ChangeSkin(std::string_view skinName);
    float GetAnimationDuration(std::string_view anim) const;
    // Faces dir at once, plays the attack with the muzzle flash and the shell; returns how long the attack lasts.
    float DoAttack(const Engine::Vector3& dir, bool loop, float timeScale);

    static void Reflect(Engine::Registry& registry);

private:
    Engine::Handle<Engine::ParticleSystem> shell_;
};

}  // namespace Torvask
