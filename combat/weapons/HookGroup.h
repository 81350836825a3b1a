#pragma once

#include "engine/core/Action.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "framework/core/BaseMono.h"

namespace Engine {
class Collider;
class LineRenderer;
class Registry;
class Transform;
}  // namespace Engine

namespace Torvask {

class HookGroup;
class IDamageTaker;
class ISkillCaster;

// The head of a hook: tells its group about every alive taker it touches.
class Hook : public Kelvane::Core::BaseMono {
public:
    Engine::Action<IDamageTaker*> OnHitEvent;

    void OnTriggerEnter(Engine::Collider& other) override;

    static void Reflect(Engine::Registry& registry);
};

// A hook on a line: it flies forward until it touches something or its time runs out, and can be pulled back to the
// group's origin. The line runs from the launch point to the anchor.
class HookGroup : public Kelvane::Core::BaseMono {
public:
    Engine::Handle<Hook> hook;
    Engine::Handle<Engine::Transform> hookAnchor;
    Engine::Handle<Engine::LineRenderer> lineRenderer;
    Engine::Action<HookGroup*, IDamageTaker*> OnHitEvent;
    // Raised every frame the hook still flies forward after its time ran out.
    Engine::Action<HookGroup*> OnDeadEvent;

    // Run-time state.
    bool Back = false;
    float speed = 0.0f;
    float aliveTime = 0.0f;
    bool moveForward = false;
    bool moveBackward = false;
    Engine::Vector3 launchPos;

    void Setup(ISkillCaster* caster, const Engine::Vector3& pos, float hookSpeed, float hookAliveTime);
    void OnHit(IDamageTaker* taker);
    void MoveBack() { moveBackward = true; }
    Engine::Vector3 Position() const;

    void DoEnable() override;
    void DoDisable() override;
    void Tick() override;

    static void Reflect(Engine::Registry& registry);
};

}  // namespace Torvask
