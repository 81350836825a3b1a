/*
 * Runs the life of a hand-fired weapon's use: a charge is spent and the start time noted, updates
 * compare that time with the duration, and StopUse closes it. Using and the start time are the
 * state these steps share. StopUse is virtual, so the paths that end a running use call it rather
 * than clear the flag, which lets a derived weapon undo its own changes.
 */
#include "combat/weapons/SideWeaponSkill.h"

#include "combat/characters/DamageData.h"
#include "combat/characters/IDamageTaker.h"
#include "combat/characters/ISkillCaster.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"

namespace Torvask {

void SideWeaponSkill::Initialize() {
    // A use left running by a caster that went without a clean-up ends first, taking back what it changed.
    if (Using)
        StopUse();
    Skill::Initialize();
    Amount = 0;
    Using = false;
}

void SideWeaponSkill::Activate(ISkillCaster* caster) {
    if (Activated) {
        Skill::Activate(caster);
        return;
    }
    Skill::Activate(caster);
    Using = false;
}

void SideWeaponSkill::Deactivate() {
    // The use ends before the base class deactivates, so StopUse is called while Activated is
    // still true.
    if (Activated && Using)
        StopUse();
    Skill::Deactivate();
}

void SideWeaponSkill::DoUpdate() {
    // With a duration of 5, a use started at time 10 ends in the first update at time 15 or later.
    if (Using && Activated && duration <= Engine::Time::time() - useTime_)
        StopUse();
}

void SideWeaponSkill::OnCasterCleanUp() {
    if (Using)
        StopUse();
    Skill::OnCasterCleanUp();
}

void SideWeaponSkill::BeginUse() {
    useTime_ = Engine::Time::time();
    Using = true;
    // The count is not checked here, so callers must have seen CanUse succeed or it drops below
    // zero.
    Amount -= 1;
}

IDamageTaker* SideWeaponSkill::BeginAimedUse(float range) {
    ISkillCaster* caster = Caster();
    // Without a caster the target is null, which takes the same path as finding no enemy.
    IDamageTaker* target = caster ? caster->GetNearestEnemy({}, caster->Position(), range, true) : nullptr;
    if (target && target->CanBeTargeted()) {
        BeginUse();
        return target;
    }
    if (Activated && Using)
        StopUse();
    return nullptr;
}

void SideWeaponSkill::DoUse() {
    BeginUse();
}

void SideWeaponSkill::StopUse() {
    Using = false;
    useTime_ = 0.0f;
}

void SideWeaponSkill::DoStopUse() {
    if (Activated && Using)
        StopUse();
}

DamageData SideWeaponSkill::CasterHit() const {
    DamageData hit;
    if (ISkillCaster* caster = Caster()) {
        hit.SkillCaster = caster;
        hit.Damage = caster->Damage() * mulDamage;
        hit.CriticalRate = caster->CriticalRate();
        hit.CriticalDamage = caster->CriticalDamage();
    }
    return hit;
}

void SideWeaponSkill::Reflect(Engine::Registry& registry) {
    registry.Class<SideWeaponSkill, Skill>("Torvask::SideWeaponSkill")
        .Field("duration", &SideWeaponSkill::duration)
        .Field("mulDamage", &SideWeaponSkill::mulDamage);
}

}  // namespace Torvask
