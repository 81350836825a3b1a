/*
 * Calls in the items of a drop collection each time the cooldown has run, and keeps a set of
 * modifiers applied between activation and deactivation or clean-up. A use begins and ends within
 * one DoUse call, so the base update can simply start the next one when it is due.
 */
#include "combat/skills/MagnetMaxSkill.h"

#include "combat/characters/ISkillCaster.h"
#include "combat/drops/DropItem.h"
#include "combat/stats/StatModifier.h"
#include "engine/reflect/Registry.h"

namespace Torvask {

void MagnetMaxSkill::Activate(ISkillCaster* caster) {
    CooldownSkill::Activate(caster);
    SetModifiers(true);
}

void MagnetMaxSkill::Deactivate() {
    CooldownSkill::Deactivate();
    SetModifiers(false);
}

void MagnetMaxSkill::OnCasterCleanUp() {
    CooldownSkill::OnCasterCleanUp();
    SetModifiers(false);
}

void MagnetMaxSkill::SetModifiers(bool on) {
    // Deactivation and clean-up can both ask for removal; the flag makes the second request do
    // nothing.
    if (modifiersOn_ == on)
        return;
    modifiersOn_ = on;
    for (StatModifier* modifier : modifiers) {
        if (!modifier)
            continue;
        if (on)
            modifier->ActivateTemp();
        else
            modifier->DeactivateTemp();
    }
}

void MagnetMaxSkill::DoUse() {
    CooldownSkill::DoUse();
    if (dropItemCollection) {
        const ISkillCaster* caster = Caster();
        // Without a caster the items are given the world origin as their target.
        const Engine::Vector3 origin = caster ? caster->Position() : Engine::Vector3::zero();
        for (int i = 0; i < dropItemCollection->Count(); ++i) {
            if (DropItem* item = (*dropItemCollection)[i].Get())
                item->OnPickup(true, origin);
        }
    }
    // Using is still true from the base DoUse, so this ends the use and restarts the cooldown.
    DoStopUse();
}

void MagnetMaxSkill::Reflect(Engine::Registry& registry) {
    registry.Class<MagnetMaxSkill, CooldownSkill>("Torvask::MagnetMaxSkill")
        .Field("dropItemCollection", &MagnetMaxSkill::dropItemCollection)
        .Field("modifiers", &MagnetMaxSkill::modifiers);
}

}  // namespace Torvask
