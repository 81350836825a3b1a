/*
 * Times a skill by comparing the game clock with the moment of its last reset. DoUpdate starts a
 * use when the cooldown has run, DoUse marks it, and StopUse clears the mark, tells the listeners
 * and restarts the cooldown. A derived skill has to end its own use, since nothing in the update
 * does.
 */
#include "combat/skills/CooldownSkill.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"

namespace Torvask {

namespace {
float Now() {
    return Engine::Time::time();
}
}  // namespace

bool CooldownSkill::CanUse() const {
    return Activated && !Using && Cooldown() <= Now() - LastTimeUse;
}

float CooldownSkill::RemainTime() const {
    return std::max(Cooldown() - (Now() - LastTimeUse), 0.0f);
}

float CooldownSkill::CooldownElapse() const {
    // Not clamped: 2 s into a cooldown of 8 gives 0.25, and the value passes 1 once the cooldown
    // has run.
    return (Now() - LastTimeUse) / Cooldown();
}

void CooldownSkill::Initialize() {
    Skill::Initialize();
    Using = false;
}

void CooldownSkill::Activate(ISkillCaster* caster) {
    if (Activated) {
        Skill::Activate(caster);
        return;
    }
    Skill::Activate(caster);
    Using = false;
    // Back-dates the last use: at time 50 with a cooldown of 8 it becomes 42.1, so the skill is
    // ready at 50.1.
    LastTimeUse = Now() - Cooldown() + 0.1f;
}

void CooldownSkill::Deactivate() {
    // Has to come before the base call, which clears Activated.
    if (Activated && Using)
        StopUse();
    Skill::Deactivate();
}

void CooldownSkill::DoUpdate() {
    if (CanUse())
        DoUse();
}

void CooldownSkill::OnCasterCleanUp() {
    Skill::OnCasterCleanUp();
    ForceStopUse();
}

void CooldownSkill::DoUse() {
    Using = true;
}

void CooldownSkill::StopUse() {
    Using = false;
    OnStopUseEvent.Invoke();
    DoResetCooldown();
}

void CooldownSkill::ForceStopUse() {
    StopUse();
}

void CooldownSkill::DoResetCooldown() {
    LastTimeUse = Now();
}

void CooldownSkill::DoStopUse() {
    if (Activated && Using)
        StopUse();
}

void CooldownSkill::DoForceStopUse() {
    if (Activated && Using)
        ForceStopUse();
}

void CooldownSkill::UseImmediately() {
    LastTimeUse = Now() - Cooldown() + 0.1f;
}

void CooldownSkill::DoWait(float change) {
    // Delays only a skill whose cooldown has run out, leaving `change` seconds to wait.
    if (RemainTime() <= 0)
        LastTimeUse = Now() - Cooldown() + change;
}

void CooldownSkill::Reflect(Engine::Registry& registry) {
    registry.Class<CooldownSkill, Skill>("Torvask::CooldownSkill").Field("cooldown", &CooldownSkill::cooldown);
}

}  // namespace Torvask
