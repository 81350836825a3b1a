/*
 * Carries a skill through a run: activation sets its level, subscribes it to the caster's events
 * and binds a pooled object that ticks it. A win or death deactivates it, and after a death it
 * waits for the revive to activate again. Initialize clears what an earlier run left behind and
 * should come before a new one. The unlocked and new flags live apart from this, in saved game
 * data under keys built from the skill's id.
 */
#include "combat/skills/Skill.h"

#include "combat/characters/ISkillCaster.h"
#include "combat/skills/SkillGroup.h"
#include "combat/skills/SkillMono.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/Registry.h"
#include "engine/render/Sprite.h"
#include "framework/debug/Quodrik.h"
#include "framework/pooling/Pools.h"
#include "framework/storage/GameData.h"

namespace Torvask {

using Kelvane::DataStorage::GameData;

bool Skill::Unlocked() const {
    // A missing entry counts as locked. Two skills with the same id would share this flag.
    return unlockedByDefault || GameData::Get<bool>(id + "_unlocked", false);
}

void Skill::SetUnlocked(bool unlocked) {
    GameData::Set<bool>(id + "_unlocked", unlocked);
}

bool Skill::IsNew() const {
    return !unlockedByDefault && GameData::Get<bool>(id + "_new", false);
}

void Skill::SetIsNew(bool isNew) {
    GameData::Set<bool>(id + "_new", isNew);
}

bool Skill::CanActivate() const {
    // A limited skill with maxLevel 3 passes at levels 0, 1 and 2 and is refused at 3; an
    // unlimited one ignores maxLevel.
    return (!conditionalActivateSkill || conditionalActivateSkill->Activated) && Unlocked() &&
           (limitType == SkillLimitType::Unlimited || CurrentLevel < maxLevel);
}

void Skill::Initialize() {
    BaseSO::Initialize();
    // A skill set up again no longer follows the caster of its previous run.
    if (ISkillCaster* previous = caster_.Get())
        Unsubscribe(*previous, true);
    caster_.Reset();
    // A ticking object still bound to the skill (left by a clean-up) goes back, so it never ticks a later run twice.
    ReleaseMono();
    Activated = false;
    CurrentLevel = 0;
}

void Skill::Unlock() {
    if (Unlocked())
        return;
    SetUnlocked(true);
    SetIsNew(true);
    // One save after both flags are set, so the unlock and its new mark are written together.
    GameData::Save();
}

void Skill::Activate(ISkillCaster* caster) {
    // A repeated activation only raises the level and ignores the caster passed in, so there is no
    // second subscription or ticking object.
    if (Activated) {
        CurrentLevel += 1;
        return;
    }
    if (CurrentLevel == 0)
        CurrentLevel = 1;
    caster_ = caster;
    if (caster) {
        caster->OnCleanUpEvent().Add(this, &Skill::OnCasterCleanUp);
        caster->OnDeadEvent().Add(this, &Skill::OnCasterDead);
        caster->OnWinEvent().Add(this, &Skill::OnCasterWin);
    }
    // Set before the ticking object is sought: a skill that gets none still counts as active, with
    // its level and subscriptions, but is not ticked through this path.
    Activated = true;
    if (!skillMonoPrefab || !pools) {
        Kelvane::DebugUtils::Quodrik::LogError(name(), "has no skill object to tick it");
        return;
    }
    SkillMono* mono = pools->Spawn(*skillMonoPrefab);
    if (!mono)
        return;
    mono->gameObject().SetName(name());
    mono->SetSkill(this);
    skillMono_ = mono;
}

// Pass true when the skill is done with the caster, false when it must still hear the clean-up.
void Skill::Unsubscribe(ISkillCaster& caster, bool cleanUpToo) {
    if (cleanUpToo)
        caster.OnCleanUpEvent().Remove(this, &Skill::OnCasterCleanUp);
    caster.OnReviveEvent().Remove(this, &Skill::OnCasterRevive);
    caster.OnDeadEvent().Remove(this, &Skill::OnCasterDead);
    caster.OnWinEvent().Remove(this, &Skill::OnCasterWin);
}

void Skill::Deactivate() {
    if (!Activated)
        return;
    Activated = false;
    // The clean-up subscription stays: a skill waiting for a revive still hears the caster's clean-up.
    if (ISkillCaster* caster = caster_.Get())
        Unsubscribe(*caster, false);
    ReleaseMono();
    CurrentLevel = 0;
}

void Skill::ReleaseMono() {
    SkillMono* mono = skillMono_.Get();
    skillMono_.Reset();
    // The object may have been bound to another skill since, in which case it is no longer ours to
    // stop or despawn.
    if (!mono || mono->GetSkill() != this)
        return;
    // Unbound before it returns to the pool, so it does not carry this skill into its next use.
    mono->SetSkill(nullptr);
    mono->StopAllCoroutines();
    // An object that is already inactive is not handed back again.
    if (pools && mono->gameObject().activeSelf())
        pools->Despawn(mono->gameObject());
}

void Skill::OnCasterWin() {
    Deactivate();
}

void Skill::OnCasterDead() {
    Deactivate();
    // Must follow Deactivate, whose unsubscribing also removes the revive handler. Deactivate
    // keeps caster_, so the caster can still be reached here.
    if (ISkillCaster* caster = caster_.Get())
        caster->OnReviveEvent().Add(this, &Skill::OnCasterRevive);
}

void Skill::OnCasterRevive() {
    ISkillCaster* caster = caster_.Get();
    if (!caster)
        return;
    // Removed so that one death leads to one re-activation. As Deactivate cleared the level, the
    // skill comes back at level 1 whatever it had reached before.
    caster->OnReviveEvent().Remove(this, &Skill::OnCasterRevive);
    Activate(caster);
}

void Skill::OnCasterCleanUp() {
    if (ISkillCaster* caster = caster_.Get())
        Unsubscribe(*caster, true);
    // Activated and the ticking object are left alone here; Initialize resets both for the next
    // run.
    CurrentLevel = 0;
}

void Skill::Reflect(Engine::Registry& registry) {
    registry.Enum<SkillType>("Torvask::SkillType", {{"Stat", SkillType::Stat},
                                                    {"Resource", SkillType::Resource},
                                                    {"SideWeapon", SkillType::SideWeapon},
                                                    {"SideWeaponResource", SkillType::SideWeaponResource},
                                                    {"Weapon", SkillType::Weapon},
                                                    {"WeaponResource", SkillType::WeaponResource}});
    registry.Enum<SkillLimitType>("Torvask::SkillLimitType",
                                  {{"Limited", SkillLimitType::Limited}, {"Unlimited", SkillLimitType::Unlimited}});
    registry.Class<Skill, Kelvane::Core::BaseSO>("Torvask::Skill")
        .Field("title", &Skill::title)
        .Field("desc", &Skill::desc)
        .Field("icon", &Skill::icon)
        .Field("type", &Skill::type)
        .Field("limitType", &Skill::limitType)
        .Field("maxLevel", &Skill::maxLevel)
        .Field("unlockedByDefault", &Skill::unlockedByDefault)
        .Field("conditionalActivateSkill", &Skill::conditionalActivateSkill)
        .Field("stageCondition", &Skill::stageCondition)
        .Field("skillMonoPrefab", &Skill::skillMonoPrefab);
}

}  // namespace Torvask
