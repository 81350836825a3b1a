/*
 * Plays a sword swing as a tween sequence on the blade's own transform. A use passes the readiness
 * gate, fills one damage record, hands it to the blade and starts the sequence, whose callbacks
 * switch the collider on, then off, and end the use. While forceCenter_ is set, DoUpdate keeps
 * moving the skill's object to the living caster's cast origin. ResetWeapon clears the collider
 * and that flag without relying on the sequence reaching its end.
 */
#include "combat/weapons/KatanaWeaponSkill.h"

#include "combat/characters/IDamageTaker.h"
#include "combat/characters/ISkillCaster.h"
#include "combat/skills/SkillMono.h"
#include "combat/weapons/MeleeWeapon.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Registry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace Torvask {

void KatanaWeaponSkill::Activate(ISkillCaster* caster) {
    WeaponSkill::Activate(caster);
    if (auto* blade = dynamic_cast<MeleeWeapon*>(WeaponObject()))
        blade->Setup(caster);
}

void KatanaWeaponSkill::DoUpdate() {
    WeaponSkill::DoUpdate();
    ISkillCaster* caster = Caster();
    SkillMono* mono = Mono();
    if (forceCenter_ && caster && caster->Alive() && mono)
        mono->transform().SetPosition(caster->CastOrigin());
}

void KatanaWeaponSkill::DoUse() {
    WeaponSkill::DoUse();
    auto* blade = dynamic_cast<MeleeWeapon*>(WeaponObject());
    // Target(), Caster(), Mono() and the blade are used unchecked below, so this gate has to come
    // first.
    if (!ReadyToFire(blade))
        return;
    const Engine::Vector3 dir = AimAt(*Target());
    ISkillCaster* caster = Caster();
    DamageData hit = BaseHit(dir);
    hit.IsMeleeWeapon = true;
    // Works as a switch, not a multiplier: an upgrade value of 1 or 3 doubles the damage just the
    // same.
    if (caster->KatanaDoubleDamage() > 0)
        hit.Damage *= 2.0f;
    hit.BleedPercent = bleedPercentage;
    hit.BleedInterval = bleedInterval;
    hit.BleedDuration = caster->KatanaBleed();
    Mono()->transform().SetPosition(caster->CastOrigin());
    forceCenter_ = true;
    // Stored before the swing starts, because the blade deals whatever record it holds when
    // something enters its collider.
    blade->SetDamageData(hit);
    Swing(*blade, dir);
}

void KatanaWeaponSkill::Swing(MeleeWeapon& blade, const Engine::Vector3& dir) {
    Engine::Transform& pivot = blade.transform();
    // Kept in local space and read before the push below, so the blade can come back to the same
    // place on its parent.
    const Engine::Vector3 rest = pivot.localPosition();
    blade.SetVisual(dir, false);
    // With a longer-blade upgrade of 0.5 the push is 1.5 * 1.5 = 2.25 units.
    const float reach = 1.5f * (1.0f + Caster()->KatanaLonger());
    pivot.SetPosition(pivot.position() + pivot.forward() * reach);

    // The sign mirrors the swing for a target on the other side; a dir.x of exactly 0 counts as
    // the negative side. At 120 degrees and a positive dir.x, the blade winds back 60, then sweeps
    // 120 forward.
    const float angle = dir.x > 0 ? attackAngle : -attackAngle;
    const float yaw = dir.x > 0 ? 90.0f : 270.0f;
    // The callbacks run later, so they ask the handle for the blade again and skip it when it is
    // gone.
    Engine::Handle<MeleeWeapon> held(&blade);
    Engine::Sequence& swing = Engine::Tweens::NewSequence();
    swing.SetTarget(&pivot);
    swing.Append(
        Engine::TransformTweens::LocalRotate(pivot, {0, -angle / 2, 0}, attackDuration / 5, Engine::RotateMode::OwnAxes)
            .SetEase(Engine::Ease::OutQuad));
    swing.AppendCallback([this, held] {
        if (MeleeWeapon* on = held.Get())
            on->ToggleCollider(true);
        PlayAudio(actionAudio);
    });
    swing.Append(
        Engine::TransformTweens::LocalRotate(pivot, {0, angle, 0}, attackDuration / 2, Engine::RotateMode::OwnAxes)
            .SetEase(Engine::Ease::OutQuad));
    // The hold is not scaled by attackDuration: at 0.4 the swing takes 0.08 + 0.2 + 0.3 + 0.2 =
    // 0.78 s.
    swing.AppendInterval(0.3f);
    swing.Append(Engine::TransformTweens::LocalMove(pivot, rest, attackDuration / 2).SetEase(Engine::Ease::InQuad));
    // Joined, not appended, so the blade turns back while it moves back.
    swing.Join(
        Engine::TransformTweens::LocalRotate(pivot, {0, yaw, 0}, attackDuration / 2).SetEase(Engine::Ease::InQuad));
    swing.OnCompleted([this, held, rest] {
        if (MeleeWeapon* back = held.Get()) {
            back->ToggleCollider(false);
            back->transform().SetLocalPosition(rest);
        }
        // Outside the blade check, so the use ends even when the blade is gone.
        forceCenter_ = false;
        DoStopUse();
    });
}

void KatanaWeaponSkill::ResetWeapon() {
    if (auto* blade = dynamic_cast<MeleeWeapon*>(WeaponObject())) {
        // Finds the swing by the transform that Swing set as its target; the two must stay the
        // same.
        Engine::Tweens::Kill(&blade->transform());
        blade->ToggleCollider(false);
    }
    forceCenter_ = false;
    WeaponSkill::ResetWeapon();
}

void KatanaWeaponSkill::Reflect(Engine::Registry& registry) {
    registry.Class<KatanaWeaponSkill, WeaponSkill>("Torvask::KatanaWeaponSkill")
        .Field("attackDuration", &KatanaWeaponSkill::attackDuration)
        .Field("attackAngle", &KatanaWeaponSkill::attackAngle)
        .Field("bleedPercentage", &KatanaWeaponSkill::bleedPercentage)
        .Field("bleedInterval", &KatanaWeaponSkill::bleedInterval);
}

}  // namespace Torvask
