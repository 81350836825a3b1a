/*
 * Runs three hazards that lie on the field for a limited time. Each counts its remaining life down
 * in `Tick` and goes back to the pool when it runs out. The countdown is started in `Setup` for
 * the lightning and the mud, and in `Initialize` for the rock, so that call has to come before the
 * first tick.
 */
#include "combat/weapons/FieldHazards.h"

#include "combat/characters/Character.h"
#include "combat/characters/ISkillCaster.h"
#include "combat/weapons/Projectile.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/reflect/Registry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace Torvask {

namespace {
// Counts the time down; true once it has run out.
bool RunOut(float& remaining) {
    remaining -= Engine::Time::deltaTime();
    // Exactly zero counts as run out, so a life of 0 ends on the first tick.
    return remaining <= 0;
}
}  // namespace

// ---- LightningStrike

void LightningStrike::Setup(float radius) {
    // Only the area object is scaled, not the whole strike: a radius of 3 gives it a scale of (3,
    // 3, 3).
    if (Engine::Transform* area = aoe.Get())
        area->SetLocalScale(Engine::Vector3::one() * radius);
    remaining_ = aliveTime;
}

void LightningStrike::Tick() {
    BaseMono::Tick();
    if (RunOut(remaining_))
        Projectile::Return(pools, gameObject());
}

void LightningStrike::Reflect(Engine::Registry& registry) {
    registry.Class<LightningStrike, Kelvane::Core::BaseMono>("Torvask::LightningStrike")
        .Field("aliveTime", &LightningStrike::aliveTime)
        .Field("aoe", &LightningStrike::aoe);
}

// ---- StunRock

void StunRock::Initialize() {
    BaseMono::Initialize();
    remaining_ = aliveTime;
}

void StunRock::Tick() {
    BaseMono::Tick();
    if (RunOut(remaining_))
        Projectile::Return(pools, gameObject());
}

void StunRock::Reflect(Engine::Registry& registry) {
    registry.Class<StunRock, Kelvane::Core::BaseMono>("Torvask::StunRock").Field("aliveTime", &StunRock::aliveTime);
}

// ---- Mud

void Mud::Setup(ISkillCaster* caster, float radius, float patchAliveTime) {
    Engine::Transform& self = transform();
    // A reused patch may still have a growth tween running, which would fight the new one.
    Engine::Tweens::Kill(&self);
    self.SetLocalScale(Engine::Vector3::one() * radius);
    // The full size is set first because the tween takes it as its end value: a radius of 3 grows
    // from 0 to 3 in 0.2 s.
    Engine::TransformTweens::Scale(self, self.localScale(), 0.2f).From(Engine::Vector3::zero());
    aliveTime_ = patchAliveTime;
    if (caster)
        Projectile::TakeCasterLayer(gameObject(), *caster);
}

void Mud::Tick() {
    BaseMono::Tick();
    if (RunOut(aliveTime_))
        Projectile::Return(pools, gameObject());
}

void Mud::OnTriggerStay(Engine::Collider& other) {
    // The slow is renewed for as long as the character stays inside, so no exit handler is needed.
    // The cast gives null for a null taker or one that is not a `Character`, and both are skipped.
    if (auto* character = dynamic_cast<Character*>(Projectile::AliveTaker(other)))
        character->DoSlow(0.2f, slowFactor);
}

void Mud::Reflect(Engine::Registry& registry) {
    registry.Class<Mud, Kelvane::Core::BaseMono>("Torvask::Mud").Field("slowFactor", &Mud::slowFactor);
}

}  // namespace Torvask
