/*
 * Moves a hook head out and back and draws its line. The head raises an event on touch; the group,
 * subscribed while enabled, stops the outward flight and passes the hit on with itself as sender.
 * The return is not automatic: MoveBack has to be called, and Back tells when the head is home.
 */
#include "combat/weapons/HookGroup.h"

#include "combat/characters/ISkillCaster.h"
#include "combat/weapons/Projectile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "engine/render/LineRenderer.h"

namespace Torvask {

void Hook::OnTriggerEnter(Engine::Collider& other) {
    if (IDamageTaker* taker = Projectile::AliveTaker(other))
        OnHitEvent.Invoke(taker);
}

void Hook::Reflect(Engine::Registry& registry) {
    registry.Class<Hook, Kelvane::Core::BaseMono>("Torvask::Hook");
}

void HookGroup::Setup(ISkillCaster* caster, const Engine::Vector3& pos, float hookSpeed, float hookAliveTime) {
    speed = hookSpeed;
    aliveTime = hookAliveTime;
    Hook* head = hook.Get();
    // The layer goes to the head, because its collider does the touching.
    if (head && caster)
        Projectile::TakeCasterLayer(head->gameObject(), *caster);
    launchPos = pos;
    if (head)
        head->transform().SetPosition(pos);
    // All three flags are set, since a moveBackward left from the last use would pull against the
    // new flight.
    Back = false;
    moveForward = true;
    moveBackward = false;
}

void HookGroup::OnHit(IDamageTaker* taker) {
    // Cleared before the event, so a listener finds the head stopped and can call MoveBack right
    // away.
    moveForward = false;
    OnHitEvent.Invoke(this, taker);
}

Engine::Vector3 HookGroup::Position() const {
    const Hook* head = hook.Get();
    return head ? head->transform().position() : transform().position();
}

void HookGroup::DoEnable() {
    BaseMono::DoEnable();
    if (Hook* head = hook.Get())
        head->OnHitEvent.Add(this, &HookGroup::OnHit);
}

void HookGroup::DoDisable() {
    BaseMono::DoDisable();
    // Undoes the subscription of DoEnable, so the head doesn't report to a disabled group.
    if (Hook* head = hook.Get())
        head->OnHitEvent.Remove(this, &HookGroup::OnHit);
}

void HookGroup::Tick() {
    BaseMono::Tick();
    Hook* head = hook.Get();
    const float dt = Engine::Time::deltaTime();
    if (head && moveForward) {
        // Follows the group's forward, whatever way the head is turned: speed 20 over a frame of
        // 0.02 moves it 0.4 units.
        head->transform().SetPosition(head->transform().position() + transform().forward() * speed * dt);
        aliveTime -= dt;
        if (aliveTime <= 0)
            OnDeadEvent.Invoke(this);
    }
    if (head && moveBackward) {
        Engine::Transform& moved = head->transform();
        // Local zero is the goal, so the head still comes home if its parent has moved or turned.
        // MoveTowards stops there without overshooting.
        moved.SetLocalPosition(
            Engine::Vector3::MoveTowards(moved.localPosition(), Engine::Vector3::zero(), speed * dt));
        // The limit is on the squared distance, so the head counts as back from about 0.32 units
        // away.
        if (moved.localPosition().sqrMagnitude() < 0.1f)
            Back = true;
    }
    if (Engine::LineRenderer* line = lineRenderer.Get()) {
        const Engine::Transform* anchor = hookAnchor.Get();
        // Two points must exist before index 1 is written. Without an anchor both ends coincide
        // and the line has no length.
        line->SetPositionCount(2);
        line->SetPosition(0, launchPos);
        line->SetPosition(1, anchor ? anchor->position() : launchPos);
    }
}

void HookGroup::Reflect(Engine::Registry& registry) {
    registry.Class<HookGroup, Kelvane::Core::BaseMono>("Torvask::HookGroup")
        .Field("hook", &HookGroup::hook)
        .Field("hookAnchor", &HookGroup::hookAnchor)
        .Field("lineRenderer", &HookGroup::lineRenderer);
}

}  // namespace Torvask
