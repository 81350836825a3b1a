#pragma once

#include "engine/core/Handle.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class Collider;
class Registry;
class Transform;
}  // namespace Engine

namespace Torvask {

class ISkillCaster;

// A marked area that stays for `aliveTime` seconds after it is set up, then goes back to the pool.
class LightningStrike : public Kelvane::Core::BaseMono {
public:
    float aliveTime = 0.0f;
    Engine::Handle<Engine::Transform> aoe;

    // The mark scaled to the radius; the countdown starts.
    void Setup(float radius);
    void Tick() override;

    static void Reflect(Engine::Registry& registry);

private:
    float remaining_ = 0.0f;
};

// A rock that stays for `aliveTime` seconds from each spawn, then goes back to the pool.
class StunRock : public Kelvane::Core::BaseMono {
public:
    float aliveTime = 0.0f;

    void Initialize() override;
    void Tick() override;

    static void Reflect(Engine::Registry& registry);

private:
    float remaining_ = 0.0f;
};

// A patch of mud that grows in and slows every character standing in it by `slowFactor`, each physics step, for as
// long as the patch lasts. It deals no damage.
class Mud : public Kelvane::Core::BaseMono {
public:
    // Speed factor while slowed.
    float slowFactor = 0.5f;

    void Setup(ISkillCaster* caster, float radius, float patchAliveTime);
    void Tick() override;
    void OnTriggerStay(Engine::Collider& other) override;

    static void Reflect(Engine::Registry& registry);

private:
    float aliveTime_ = 0.0f;
};

}  // namespace Torvask
