/*
 * Runs a timed use that is started from outside and ended by the update. DoUse puts the modifiers
 * in, hides the caster and notes the time; StopUse takes the modifiers out before the base class
 * restarts the cooldown. Both walk the same list, so it should not change during a use.
 */
#include "combat/skills/InvisibleThreatSkill.h"

#include "combat/characters/ISkillCaster.h"
#include "combat/stats/StatModifier.h"
#include "engine/core/Time.h"
#include "engine/reflect/Registry.h"

namespace Torvask {

void InvisibleThreatSkill::Initialize() {
    // Must precede the base set-up, which clears Using and would leave the modifiers in place.
    if (Using)
        StopUse();
    CooldownSkill::Initialize();
}

void InvisibleThreatSkill::Activate(ISkillCaster* caster) {
    CooldownSkill::Activate(caster);
    // Overrides the short first wait set by the base class, and restarts the cooldown on a
    // repeated activation too.
    DoResetCooldown();
}

void InvisibleThreatSkill::DoUpdate() {
    if (Using && Engine::Time::time() - useTime > duration)
        DoStopUse();
}

void InvisibleThreatSkill::DoUse() {
    CooldownSkill::DoUse();
    for (StatModifier* modifier : modifiers) {
        if (modifier)
            modifier->ActivateTemp();
    }
    if (ISkillCaster* caster = Caster())
        caster->DoInvisible(duration);
    useTime = Engine::Time::time();
}

void InvisibleThreatSkill::StopUse() {
    for (StatModifier* modifier : modifiers) {
        if (modifier)
            modifier->DeactivateTemp();
    }
    CooldownSkill::StopUse();
}

void InvisibleThreatSkill::UseIfReady() {
    if (CanUse())
        DoUse();
}

void InvisibleThreatSkill::Reflect(Engine::Registry& registry) {
    registry.Class<InvisibleThreatSkill, CooldownSkill>("Torvask::InvisibleThreatSkill")
        .Field("modifiers", &InvisibleThreatSkill::modifiers)
        .Field("duration", &InvisibleThreatSkill::duration)
        .Method("UseIfReady", &InvisibleThreatSkill::UseIfReady);
}

}  // namespace Torvask
